/*
 * Solves a triangle from three given measurements among its angles, sides, heights, area and
 * perimeter, lays it out as three vertices, saves and loads it through an archive, and answers a
 * drawing shape's picking and snapping queries through its edges. Solve starts with BuildPattern,
 * which copies the given values into solved and writes a digit pattern of which ones were given.
 * That pattern picks a cosine, sine, area or perimeter rule, and each working case is accepted
 * only if SolvedIsTriangle approves the whole solved array. PlaceVertices turns solved sides and
 * angle A into model coordinates, keeping the previous orientation. DistanceTo records the nearest
 * edge in nearestEdge, which NearestPoint reads right after calling it.
 */
#include "geometry/gr_triangle.h"

#include "platform/archive.h"

#include "geometry/snap_kind.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

IMPLEMENT_SERIAL(QvGRTriangle, QvGRBase, 1)

using namespace QvTri;

namespace {
// Returned by DistanceTo when no edge lies within kEdgeReach of the point, so HitTest then fails
// for any tolerance below it.
constexpr double kNoEdge = 100000000.0;
constexpr double kEdgeReach = 200.0;
// Solved sides are multiplied by this in PlaceVertices: a side of 30 becomes 3000 model units.
constexpr double kModelPerMillimetre = 100.0;
constexpr WORD kVersion = 1;
constexpr double kLeastAngle = 1e-6; // degrees

const char kCannotSolve[] = "I am not able to solve that selection of three measurements";
const char kTooFew[] = "Not enough information to define a triangle.  You require 3 pieces of "
                       "information to define a triangle";
const char kTooMany[] = "Too much information.  Only three pieces needed.";
const char kThreeAngles[] = "Three angles do not define a triangle.";
const char kNot180[] = " The angles also do not add to 180 degrees.";
const char kNotATriangle[] =
    "Not a triangle.  The three sides you have given cannot be formed into a triangle.";
const char kThreeSides[] = "Unique triangle found (Three sides)";
const char kIncludedAngle[] = "Unique triangle found (Two sides and included angle)";
const char kTwoAnglesSide[] = "Unique triangle found (Two angles and a side)";
const char kSidesAndAngle[] = "Unique triangle found (Unambiguous two sides and an angle)";
const char kAmbiguous[] = "Ambigous case.  Two triangles fit your data";
const char kAnglesArea[] = "Unique triangle found (Two angles and the area)";
const char kSidesPerimeter[] = "Unique triangle found (Two sides and the perimeter)";

// Given and solved angles are kept in degrees; Acos and AngleFromSine convert back with the same
// constant.
double Sin(double degrees) {
    return std::sin(degrees / QV_DEGREES_PER_RADIAN);
}

double Cos(double degrees) {
    return std::cos(degrees / QV_DEGREES_PER_RADIAN);
}

// Rounding may carry a cosine of a very flat triangle just past +-1.
double Acos(double c) {
    return std::acos(std::clamp(c, -1.0, 1.0)) * QV_DEGREES_PER_RADIAN;
}

bool IsOneOf(const QString& pattern, std::initializer_list<const char*> cases) {
    for (const char* c : cases) {
        if (pattern == QLatin1String(c))
            return true;
    }
    return false;
}

// Unlike QvGRLine::NearestPoint, the parameter is clamped to the segment: for (0,0)-(10,0) and p =
// (15,3), f = 150/100 = 1.5 clamps to 1, giving (10,0).
QvPoint NearestOnSegment(const QvGRLine& line, QvPoint p) {
    QvVector d = line.p2 - line.p1;
    double lengthSquared = d.Dot(d);
    if (lengthSquared == 0.0)
        return line.p1;
    double f = std::clamp((p - line.p1).Dot(d) / lengthSquared, 0.0, 1.0);
    return line.p1 + d * f;
}
} // namespace

QvGRTriangle::QvGRTriangle() {
    type = QvGRType::Triangle;
}

// ------------------------------------------------------------------ solving

void QvGRTriangle::BuildPattern() {
    // A value of 0 or less counts as not given. Each given value is copied into solved so the
    // rules below read solved throughout. A dash follows the angle, side and height groups, so
    // three sides give "000-111-000-00", the last two digits being area and perimeter.
    givenCount = 0;
    pattern.clear();
    for (int i = 0; i < Count; ++i) {
        if (given[i] > 0.0) {
            pattern += QLatin1Char('1');
            ++givenCount;
            solved[i] = given[i];
        } else {
            pattern += QLatin1Char('0');
        }
        if (i == AngleC || i == SideC || i == HeightC)
            pattern += QLatin1Char('-');
    }
}

// Strict triangle inequality, tested against the longest side only, since the other two sums then
// hold anyway: 3, 4, 8 fails because 3 + 4 is not above 8, and 3, 4, 7 fails too, being flat.
bool QvGRTriangle::IsTriangle(double a, double b, double c) const {
    double m = b <= c ? c : b;
    if (a > m)
        m = a;
    if (m == a)
        return b + c > a;
    if (m == b)
        return a + c > b;
    return a + b > c;
}

// Fills area, heights and perimeter from solved sides and angles, so every caller must have set
// all three sides and angles first. Area is half of a·b times the sine of C, the angle between
// them.
void QvGRTriangle::Complete() {
    double a = solved[SideA], b = solved[SideB], c = solved[SideC];
    solved[Area] = Sin(solved[AngleC]) * (a * 0.5 * b);
    solved[HeightA] = Sin(solved[AngleC]) * b;
    solved[HeightB] = Sin(solved[AngleC]) * a;
    solved[HeightC] = Sin(solved[AngleA]) * b;
    solved[Perimeter] = a + b + c;
}

void QvGRTriangle::AnglesFromSides() {
    double a = solved[SideA], b = solved[SideB], c = solved[SideC];
    // Cosine rule for each angle: sides 3, 4, 5 give A = acos(32/40) ≈ 36.87, B = acos(18/30) ≈
    // 53.13 and C = 90.
    solved[AngleA] = Acos((c * c + b * b - a * a) / (2.0 * b * c));
    solved[AngleB] = Acos((a * a + c * c - b * b) / (2.0 * a * c));
    solved[AngleC] = Acos((b * b + a * a - c * c) / (2.0 * b * a));
    Complete();
}

void QvGRTriangle::CompleteAngles() {
    // Whichever two angles were given, the third is 180 minus their sum; with exactly two given,
    // only one branch runs.
    if (given[AngleA] > 0.0 && given[AngleB] > 0.0) {
        solved[AngleA] = given[AngleA];
        solved[AngleB] = given[AngleB];
        solved[AngleC] = 180.0 - solved[AngleA] - solved[AngleB];
    }
    if (given[AngleA] > 0.0 && given[AngleC] > 0.0) {
        solved[AngleA] = given[AngleA];
        solved[AngleC] = given[AngleC];
        solved[AngleB] = 180.0 - solved[AngleA] - solved[AngleC];
    }
    if (given[AngleC] > 0.0 && given[AngleB] > 0.0) {
        solved[AngleC] = given[AngleC];
        solved[AngleB] = given[AngleB];
        solved[AngleA] = 180.0 - solved[AngleC] - solved[AngleB];
    }
}

// which names the known side: 1 for a, 2 for b, 3 for c; the other two follow by the sine rule, so
// all three angles must be set already. For 2 and 3 the side is copied again from given, the same
// value BuildPattern put in solved.
void QvGRTriangle::SidesFromAngles(int which) {
    double sa = Sin(solved[AngleA]), sb = Sin(solved[AngleB]), sc = Sin(solved[AngleC]);
    if (which == 1) {
        double a = solved[SideA];
        solved[SideB] = sb * a / sa;
        solved[SideC] = sc * a / sa;
    } else if (which == 2) {
        solved[SideB] = given[SideB];
        double b = solved[SideB];
        solved[SideA] = sa * b / sb;
        solved[SideC] = sc * b / sb;
    } else if (which == 3) {
        solved[SideC] = given[SideC];
        double c = solved[SideC];
        solved[SideB] = sb * c / sc;
        solved[SideA] = sa * c / sc;
    }
    Complete();
}

// theta is the known angle, p its opposite side and q the side opposite the angle sought. With
// theta 30, p 8, q 5: s = 0.3125, x ≈ 18.21, and 161.79 + 30 passes 180, so 18.21 is returned.
// With p 5, q 8: s = 0.8, x ≈ 53.13, and 126.87 + 30 stays below 180, so the case is ambiguous.
double QvGRTriangle::AngleFromSine(double theta, double p, double q) {
    double s = Sin(theta) * q / p;
    // Past 1 the side opposite theta is too short to reach: no triangle at
    // all, which is not the ambiguous case.  The degree constant alone puts
    // a right angle some 5e-11 past 1.
    if (!(s <= 1.0 + 1e-9))
        return NoAngle;
    // The test above lets s run up to 1e-9 past 1; min keeps asin inside its domain.
    double x = std::asin(std::min(s, 1.0)) * QV_DEGREES_PER_RADIAN;
    // The obtuse alternative 180 - x leaves x - theta for the third angle:
    // a second triangle only when that is above 0.  With p = q it is 0 (up
    // to rounding), and the isosceles triangle is the only one.
    if (QvIsNear(x, 90.0, 1e-8) || (180.0 - x) + theta > 180.0 - 1e-9)
        return x;
    return AmbiguousAngle;
}

// From area = a·b·sin C / 2 and the sine rule, a² = 2·area·sin A / (sin B·sin C). Angles 90, 45,
// 45 with area 50 give a² = 200, so a ≈ 14.14, and b = c = 10.
void QvGRTriangle::SidesFromArea() {
    CompleteAngles();
    double area = solved[Area];
    double sa = Sin(solved[AngleA]), sb = Sin(solved[AngleB]), sc = Sin(solved[AngleC]);
    solved[SideA] = std::sqrt(2.0 * area * sa / (sc * sb));
    solved[SideB] = std::sqrt(2.0 * area * sb / (sc * sa));
    solved[SideC] = std::sqrt(2.0 * area * sc / (sb * sa));
    solved[HeightA] = sc * solved[SideB];
    solved[HeightB] = sc * solved[SideA];
    solved[HeightC] = sa * solved[SideB];
    solved[Perimeter] = solved[SideA] + solved[SideB] + solved[SideC];
}

// Every solved entry, heights, area and perimeter included, must be finite and above 0. A side
// left negative by a short perimeter, or a NaN from a square root, fails here.
bool QvGRTriangle::SolvedIsTriangle() const {
    for (double v : solved) {
        if (!std::isfinite(v) || v <= 0.0)
            return false;
    }
    // An angle left at rounding noise is a flattened triangle, not a thin one.
    for (int i = AngleA; i <= AngleC; ++i) {
        if (solved[i] < kLeastAngle || solved[i] >= 180.0 || given[i] >= 180.0)
            return false;
    }
    return IsTriangle(solved[SideA], solved[SideB], solved[SideC]);
}

// The too-few and too-many messages stand, because each pattern tested below has exactly three 1
// digits; otherwise the matching branch replaces the message.
QString QvGRTriangle::Solve() {
    QString message = QLatin1String(kCannotSolve);
    isSolved = 0;
    BuildPattern();
    if (givenCount < 3)
        message = QLatin1String(kTooFew);
    else if (givenCount > 3)
        message = QLatin1String(kTooMany);

    // Each working case ends here: data that makes no triangle (angles of
    // 180 or more, a perimeter too short, ...) is refused rather than
    // reported as a triangle with values that are not numbers.
    auto found = [&](const char* text) {
        if (SolvedIsTriangle()) {
            message = QLatin1String(text);
            isSolved = 1;
        } else {
            message = QLatin1String(kCannotSolve);
        }
    };

    if (pattern == QLatin1String("111-000-000-00")) {
        message = QLatin1String(kThreeAngles);
        // The sum is checked with a tolerance of 0.0001 degrees; either way, three angles are not
        // solved.
        if (std::fabs(given[AngleA] + given[AngleB] + given[AngleC] - 180.0) > 0.0001)
            message += QLatin1String(kNot180);
    } else if (pattern == QLatin1String("000-111-000-00")) {
        // Checked on the given sides first, so a bad set gets its own message rather than the
        // generic one.
        if (IsTriangle(given[SideA], given[SideB], given[SideC])) {
            AnglesFromSides();
            found(kThreeSides);
        } else {
            message = QLatin1String(kNotATriangle);
        }
    } else if (IsOneOf(pattern, {"100-011-000-00", "010-101-000-00", "001-110-000-00"})) {
        // Two sides and the angle between them: the third side by the cosine rule.
        int angle = pattern[0] == QLatin1Char('1')   ? AngleA
                    : pattern[1] == QLatin1Char('1') ? AngleB
                                                     : AngleC;
        // The side opposite the given angle is the one found: for B with a = 3, c = 4 and B = 90,
        // p is c, q is a, and b = sqrt(16 + 9 − 0) = 5.
        int side = SideA + angle;
        double p = solved[SideA + (angle + 1) % 3];
        double q = solved[SideA + (angle + 2) % 3];
        solved[side] = std::sqrt(p * p + q * q - 2.0 * p * q * Cos(solved[angle]));
        AnglesFromSides();
        found(kIncludedAngle);
    } else if (IsOneOf(pattern, {"011-100-000-00", "101-100-000-00", "110-100-000-00"})) {
        CompleteAngles();
        SidesFromAngles(1);
        found(kTwoAnglesSide);
    } else if (IsOneOf(pattern, {"011-010-000-00", "101-010-000-00", "110-010-000-00"})) {
        CompleteAngles();
        SidesFromAngles(2);
        found(kTwoAnglesSide);
    } else if (IsOneOf(pattern, {"011-001-000-00", "101-001-000-00", "110-001-000-00"})) {
        CompleteAngles();
        SidesFromAngles(3);
        found(kTwoAnglesSide);
    } else if (pattern.endsWith(QLatin1String("-000-00")) && pattern.count(QLatin1Char('1')) == 3 &&
               pattern.left(3).count(QLatin1Char('1')) == 1) {
        // One angle and two sides, not the angle between them (that case is
        // above): the angle opposite the second side by the sine rule.
        int known = pattern.indexOf(QLatin1Char('1'));
        // The given side besides the one opposite known; the included-angle branch above
        // guarantees the opposite one is given. For A with a and b, pattern[5] is 1, so other is
        // 1, standing for angle and side B.
        int other =
            pattern[4 + (known + 1) % 3] == QLatin1Char('1') ? (known + 1) % 3 : (known + 2) % 3;
        // Indices 0, 1 and 2 add up to 3, so this is the remaining one.
        int third = 3 - known - other;
        double angle = AngleFromSine(solved[known], solved[SideA + known], solved[SideA + other]);
        if (angle == AmbiguousAngle) {
            message = QLatin1String(kAmbiguous);
        } else if (angle == NoAngle) {
            message = QLatin1String(kCannotSolve);
        } else {
            solved[other] = angle;
            solved[third] = 180.0 - solved[known] - solved[other];
            // From b when a is not given.
            SidesFromAngles(given[SideA] > 0.0 ? 1 : 2);
            found(kSidesAndAngle);
        }
    } else if (IsOneOf(pattern, {"110-000-000-10", "101-000-000-10", "011-000-000-10"})) {
        SidesFromArea();
        found(kAnglesArea);
    } else if (IsOneOf(pattern, {"000-110-000-10", "000-101-000-10", "000-011-000-10"})) {
        // Two sides and the area fix only the sine of the angle between them, which fits an acute
        // and an obtuse angle alike, so no solving is tried.
        message = QLatin1String(kAmbiguous);
    } else if (IsOneOf(pattern, {"000-110-000-01", "000-101-000-01", "000-011-000-01"})) {
        // The side digit that is 0, at pattern positions 4 to 6, marks the side to find.
        int missing = pattern[4] == QLatin1Char('0')   ? SideA
                      : pattern[5] == QLatin1Char('0') ? SideB
                                                       : SideC;
        // The missing side is the perimeter less the two known: 3, 4 and a perimeter of 12 give 5.
        // A perimeter too short leaves it at or below 0, and found refuses it.
        solved[missing] = solved[Perimeter];
        for (int side = SideA; side <= SideC; ++side) {
            if (side != missing)
                solved[missing] -= solved[side];
        }
        AnglesFromSides();
        found(kSidesPerimeter);
    }
    return message;
}

// ------------------------------------------------------------------ layout

void QvGRTriangle::PlaceVertices(QvPoint start) {
    // The previous vertices give the orientation to keep: u runs from vertex 0 to vertex 2, w from
    // vertex 0 to vertex 1. When vertices 0 and 2 coincide, u falls back to the x axis.
    QvVector u = vertices[2] - vertices[0];
    QvVector w = vertices[1] - vertices[0];
    if (u.Length() <= 0.0)
        u = QvVector(1.0, 0.0);
    // Vertex 0 holds angle A and vertex 2 lies side b along u, so vertex 1 is side c from vertex
    // 0, turned by angle A one way or the other.
    vertices[0] = start;
    QvVector ac = u;
    ac.SetLength(solved[SideB] * kModelPerMillimetre);
    vertices[2] = start + ac;
    QvVector up = u;
    up.SetLength(solved[SideC] * kModelPerMillimetre);
    QvVector down = up;
    up.Rotate(Cos(solved[AngleA]), Sin(solved[AngleA]));
    down.Rotate(Cos(solved[AngleA]), Sin(-solved[AngleA]));
    // Of the two turns, the one with the larger CosAngle against the old w is kept, so vertex 1
    // stays on the side of edge 0–2 it was on.
    vertices[1] = start + (w.CosAngle(up) > w.CosAngle(down) ? up : down);
}

// In each group of three, labels shift by one place: new A takes old B, B takes C, and C takes A,
// in given and solved alike; area and perimeter stay.
void QvGRTriangle::RotateLabels() {
    for (double* m : {given, solved}) {
        for (int first : {AngleA, SideA, HeightA}) {
            double old = m[first];
            m[first] = m[first + 1];
            m[first + 1] = m[first + 2];
            m[first + 2] = old;
        }
    }
}

// Records a flat triangle: sides and perimeter set, the angle opposite the longest side 180, every
// other entry 0, and isSolved cleared. Sides 2, 3, 5 give AngleC = 180; on a tie the earlier side
// wins, and all-zero sides leave every angle 0.
void QvGRTriangle::SolveFlat(double a, double b, double c) {
    std::fill(std::begin(solved), std::end(solved), 0.0);
    solved[SideA] = a;
    solved[SideB] = b;
    solved[SideC] = c;
    solved[Perimeter] = a + b + c;
    if (solved[Perimeter] > 0.0) {
        const int longest = a >= b && a >= c ? 0 : b >= c ? 1 : 2;
        solved[AngleA + longest] = 180.0;
    }
    isSolved = 0;
}

// solved is left as it was; afterwards IsEmpty reports true.
void QvGRTriangle::ClearGiven() {
    std::fill(std::begin(given), std::end(given), 0.0);
    std::fill(std::begin(vertices), std::end(vertices), QvPoint(0, 0));
    measureFromVertices = 0;
}

// ----------------------------------------------------------------- storage

void QvGRTriangle::Serialize(CArchive& ar) {
    // The loading branch below must read the same fields in this order and with these widths.
    if (ar.IsStoring()) {
        version = kVersion;
        ar << version;
        for (int i = AngleA; i <= SideB; ++i)
            ar << given[i];
        // The record has only a 32-bit field where given c belongs, which
        // older files leave 0: c goes there as a float, and 0 reads back as
        // not given.
        ar << float(given[SideC]);
        for (int i = HeightA; i <= Perimeter; ++i)
            ar << given[i];
        for (double v : solved)
            ar << v;
        ar << measureFromVertices;
        for (const QvPoint& p : vertices)
            ar << p.x << p.y;
        return;
    }
    WORD stored = 0;
    ar >> stored;
    version = kVersion;
    // An older version reads nothing past the version word and leaves the shape unchanged.
    if (stored < kVersion)
        return;
    // Read everything before keeping any of it.
    double g[Count];
    double s[Count];
    float c = 0.0f;
    BYTE flag = 0;
    QvPoint v[3];
    for (int i = AngleA; i <= SideB; ++i)
        ar >> g[i];
    // c comes back with float precision only: a stored 1.1 loads as about 1.1000000238.
    ar >> c;
    g[SideC] = double(c);
    for (int i = HeightA; i <= Perimeter; ++i)
        ar >> g[i];
    for (double& x : s)
        ar >> x;
    ar >> flag;
    for (QvPoint& p : v)
        ar >> p.x >> p.y;
    std::copy(std::begin(g), std::end(g), std::begin(given));
    std::copy(std::begin(s), std::end(s), std::begin(solved));
    measureFromVertices = flag;
    std::copy(std::begin(v), std::end(v), std::begin(vertices));
}

// ------------------------------------------------------ QvGRBase interface

QvGRLine QvGRTriangle::GetEdge(int i) const {
    return QvGRLine(vertices[i], vertices[(i + 1) % 3]);
}

double QvGRTriangle::DistanceTo(QvPoint p) const {
    // nearestEdge is written as a side effect even in this const method, and NearestPoint relies
    // on it. An edge counts only if the point is within 200 of its line and no more than its
    // length plus 200 from either end. Of those, the edge nearest by line distance wins; with
    // none, the result is kNoEdge and nearestEdge stays -1.
    nearestEdge = -1;
    double best = kNoEdge;
    for (int i = 0; i < 3; ++i) {
        QvGRLine edge = GetEdge(i);
        double d = edge.DistanceTo(p);
        if (edge.HitTest(p, kEdgeReach) && d < best) {
            best = d;
            nearestEdge = i;
        }
    }
    return best;
}

bool QvGRTriangle::HitTest(QvPoint p, double tolerance) const {
    return DistanceTo(p) <= tolerance;
}

QvPoint QvGRTriangle::NearestPoint(QvPoint p) const {
    // Asks afresh rather than trusting an edge recorded for another point.
    DistanceTo(p);
    // With an edge in reach, the point is projected onto that edge's line.
    if (nearestEdge >= 0)
        return GetEdge(nearestEdge).NearestPoint(p);
    // No edge within reach: the nearest point of the outline.
    QvPoint best = NearestOnSegment(GetEdge(0), p);
    for (int i = 1; i < 3; ++i) {
        QvPoint q = NearestOnSegment(GetEdge(i), p);
        if ((p - q).Length() < (p - best).Length())
            best = q;
    }
    return best;
}

std::unique_ptr<QvGRBase> QvGRTriangle::Clone() const {
    return std::make_unique<QvGRTriangle>(*this);
}

bool QvGRTriangle::IsEmpty() const {
    return std::all_of(std::begin(vertices), std::end(vertices),
                       [](const QvPoint& p) { return p.x == 0.0 && p.y == 0.0; });
}

// Each vertex and each edge midpoint is offered, each kind only when QvSnapKindPasses allows it at
// this level.
void QvGRTriangle::AddSnapPoints(QvSpecialPointList* list, int level) const {
    for (int i = 0; i < 3; ++i) {
        const QvPoint& here = vertices[i];
        const QvPoint& next = vertices[(i + 1) % 3];
        if (QvSnapKindPasses(QvSnap::PolygonVertex, level))
            QvAppendSnapPoint(list, QvSnap::PolygonVertex, here);
        if (QvSnapKindPasses(QvSnap::PolygonMidPoint, level))
            QvAppendSnapPoint(list, QvSnap::PolygonMidPoint, here + (next - here) * 0.5);
    }
}

void QvGRTriangle::AddPointSnapPoints(const QvPoint* from, QvSpecialPointList* list, int flag,
                                      int level) const {
    // The qualified call runs QvGRLine's own version on each edge. It adds the perpendicular foot
    // from *from only when flag is 1, from is more than 200 away from the edge, and the foot lies
    // on the edge.
    for (int i = 0; i < 3; ++i)
        GetEdge(i).QvGRLine::AddPointSnapPoints(from, list, flag, level);
}

void QvGRTriangle::AddGuideShapes(const QvPoint* from, QvGuideShapeList* list, int level) const {
    // Guide shapes are forwarded edge by edge in the same way.
    for (int i = 0; i < 3; ++i)
        GetEdge(i).QvGRLine::AddGuideShapes(from, list, level);
}
