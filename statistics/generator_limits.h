#pragma once
// What the two data generators, BIDATAGEN and TSDGEN, make no data from:
// the column formulas leave their rows empty for these arguments, and the
// generators' dialogs refuse the same values before they fill anything.
// The bivariate dialog refuses more for a new column than a formula does:
// a formula saved with those values keeps making its data.  Both take the
// arguments as the formula reads them, before the counts and the period are
// cut to whole numbers.

// Whether a count of values to generate, cut to a whole number as the
// generators cut it, is 1 to the 500 rows of a column.
bool QvGeneratorCountFits(double n);

// The argument that keeps random two-variable data from being made.
enum class QvBivariateRefusal {
    None,
    Points,       // a count without a value, or below 1 once cut (new data: or above 500)
    LowX,         // below 0 under the power model, which takes ln x and ln y (new data only)
    HighX,        // not above low x
    A,            // 0 or below under a model that takes ln y (new data only)
    B,            // 0 where the fit's r measures a level curve (new data only)
    Coefficients, // a, b and c all 0
    Model,        // not 1 to 7
    TargetR,      // not above 0 and at most 1
    TwoPoints,    // two points, whose r is always 1, for a target below 1 (new data only)
};

// For a new column, from the dialog.
QvBivariateRefusal QvRefuseBivariate(double xLow, double xHigh, double a, double b, double c,
                                     int model, double r, double n);
// For a formula: the values whose data cannot reach r (LowX, A, B) still
// make data, as they always did.
QvBivariateRefusal QvRefuseBivariateFormula(double xLow, double xHigh, double a, double b, double c,
                                            int model, double r, double n);

// The argument that keeps a time series from being made.
enum class QvTimeSeriesRefusal {
    None,
    Period,       // not 1 to 500 once cut
    Coefficients, // a, b and c all 0
    Points,       // not 1 to 500 once cut
};

QvTimeSeriesRefusal QvRefuseTimeSeries(double period, double a, double b, double c, double n);
