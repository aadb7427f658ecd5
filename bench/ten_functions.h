#pragma once
// The ten functions the graph benchmarks draw: y of x, polar, x of y and
// parametric curves, one of them over a range; or, with `inequalities`,
// the first five made inequalities whose shadings overlap.
#include "graphs/graph_data.h"

#include <QString>

inline void SetTenFunctions(QvGraphData& d, bool inequalities = false) {
    const char* texts[][2] = {
        {"Y=X^3/20-X", ""},
        {"Y=1/(X-2)", ""},
        {"Y=5SIN(30X)", ""},
        {"R=2", ""},
        {"X=Y^2", ""},
        {"Y=-X+3", "-5<X<2"},
        {"X=7COS(T);Y=7SIN(T)", "0<T<360"},
        {"Y=1/X", ""},
        {"Y=X^2-8", ""},
        {"Y=2+1/X", ""},
    };
    // y of x, polar and x of y curves, one of them hatched.
    const char* shaded[][2] = {
        {"Y>X^3/20-X", ""}, {"Y<1/(X-2)", ""}, {"R<2", ""}, {"X>Y^2", ""}, {"Y<X^2-8", ""},
    };
    const COLORREF colours[] = {RGB(210, 210, 255), RGB(255, 220, 210), RGB(210, 255, 210),
                                RGB(255, 255, 200), RGB(230, 200, 255)};
    for (int i = 0; i < QvGraphData::kFunctionCount; ++i) {
        const bool shade = inequalities && i < 5;
        QvGraphDataFunction& f = d.functions[i];
        const char* const* text = shade ? shaded[i] : texts[i];
        f.expression = QString::fromLatin1(text[0]);
        f.rangeText = QString::fromLatin1(text[1]);
        f.dirty = 1;
        if (shade) {
            f.m_ShadeColor = colours[i];
            f.m_ShadeType = i == 3 ? 1 : 0;
            f.m_HatchType = 3;
        }
    }
    d.ShadeAbove = 1;
}
