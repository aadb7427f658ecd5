#pragma once
// The statistics reports of a data set, built without a widget: the
// one-variable report of a column (its frame around the column's
// Write...Report writers) and the two-variable (regression) report of a
// pair of columns.  Plain text with tabs before the equals signs and
// "\r\n" line breaks, the runs that look different wrapped in the
// QvStatRichText markup; whoever shows a report pours it into a document
// and applies the markup there.
#include "statistics/stat_summary.h"

#include <QString>

class QvStatData;
struct QvStatFitResult;

// Column `column` (0 to 25; anything else gives an empty report) and
// report kind `kind` (0 to 8; anything else writes only what comes before
// the statistics), with the statistics worked out by `methods`.
QString QvBuildOneVariableReport(QvStatData& data, int column, int kind,
                                 QvStatMethods methods = QvStatMethods::Current());
// Columns xCol and yCol (0 to 26; anything else gives an empty report)
// fitted with fit model `model`, with the columns' statistics worked out by
// `methods`.
QString QvBuildTwoVariableReport(QvStatData& data, int xCol, int yCol, int model,
                                 QvStatMethods methods = QvStatMethods::Current());
// The same report from a fit already made.
QString QvTwoVariableReportText(QvStatData& data, int xCol, int yCol, const QvStatFitResult& fit,
                                QvStatMethods methods = QvStatMethods::Current());
