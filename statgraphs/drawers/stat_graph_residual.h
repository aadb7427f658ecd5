#pragma once
// The residuals graph: for each pair of columns the residuals of y from the
// graph's fit of y on x, plotted against x (against the row numbers for a
// single column), as marks, joined or not.  Its plan is worked out apart
// from any drawing; tests read it directly.
#include "statgraphs/drawers/xy_graph.h"
#include "statgraphs/drawers/xy_series.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

// The residuals of y fitted on x: "(residualy(A,B,1))"; an empty x stands
// for the row number, "(residualy(@,A,1))".
QString QvResidualFormula(const QString& x, const QString& y, int regType, QChar separator);

struct QvResidualPlan {
    QvStatPairs pairs;
    // Each pair's residuals, row by row; empty where the fit gives none.
    std::array<std::unique_ptr<QvStatColumn>, 5> residuals;
    std::array<int, 5> last{};
    QvXYLimits limits;
    bool hasData = false;
};

// Computes each pair's residuals through the column formulas and works out
// the limits: x from 0 (or the x column's minimum, where that is below 0)
// to the last paired row plus 1 (row numbers) or to the x column's maximum,
// y over the residuals.
void QvPlanResidual(QvStatData& data, QvResidualPlan& plan);

class QvStatGraphResidual : public QvStatXYGraph {
protected:
    bool Plan() override;
    void Marks(CDC* dc) override;

private:
    QvResidualPlan m_plan;
    std::optional<QvStatColumnAxes> m_categories;
};
