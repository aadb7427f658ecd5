#pragma once
// Narrowing a bracket over which a function changes sign.

// Halves [a, b], where g(a) = ga and g(b) have opposite signs, until its
// ends meet, and gives its middle; a zero met on the way is given as it is.
// b may lie below a.  Each halving gains a bit and a double has 53 of them,
// so 64 halvings always meet.
template <class G> double QvHalveToSignChange(const G& g, double a, double b, double ga) {
    for (int k = 0; k < 64; ++k) {
        const double m = a + (b - a) / 2;
        if (m == a || m == b)
            break;
        const double gm = g(m);
        if (gm == 0.0)
            return m;
        if ((gm > 0.0) == (ga > 0.0))
            a = m;
        else
            b = m;
    }
    return a + (b - a) / 2;
}
