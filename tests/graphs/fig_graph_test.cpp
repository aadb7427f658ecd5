// The function graph and number line figures: made by their tools, drawn
// in each mode, their records in the file, what the graph dialog's end
// codes take, the integral's fill after a paste, and picking on the page.
#include "common/recording_device.h"
#include "common/test_support.h"
#include "diagrams/fig_grid_dot.h"
#include "diagrams/fig_norm.h"
#include "document/lumbrel2_doc.h"
#include "document/lumbrel2_view.h"
#include "document/undo_manager.h"
#include "figures/fig_gallery.h"
#include "figures/fig_group.h"
#include "figures/fig_line.h"
#include "figures/fig_text.h"
#include "figures/figure_factory.h"
#include "figures/figure_test_support.h"
#include "geometry/gr_rect.h"
#include "graphs/fig_graph.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/profile.h"
#include "settings/settings.h"
#include "shell/lumbrel2_app.h"
#include "text/equation.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The program with one drawing in a view at 96 pixels per inch.
struct Drawing {
    Drawing() {
        doc->AddView(view.get());
        view->SetPixelsPerInch(96);
        view->OnInitialUpdate();
    }
    Lumbrel2App app;
    std::unique_ptr<Lumbrel2Doc> doc = std::make_unique<Lumbrel2Doc>();
    std::unique_ptr<Lumbrel2View> view = std::make_unique<Lumbrel2View>();
};

class FigGraphTest : public FigureTest {
protected:
    template <class T>
    static std::unique_ptr<T> Dragged(QvPoint a = QvPoint(1000, 21000),
                                      QvPoint b = QvPoint(15000, 7000)) {
        auto f = Make<T>(T::ToolId);
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        EXPECT_FALSE(Click(*f, a));
        EXPECT_TRUE(Click(*f, b));
        f->BuildFromPoints();
        return f;
    }
    // Fixed window -5..5 both ways and the given functions.
    static void SetUp(QvGraphData& d, std::initializer_list<const char*> texts) {
        d.xMinShowS = d.yMinShowS = QStringLiteral("-5");
        d.xMaxShowS = d.yMaxShowS = QStringLiteral("5");
        d.xMajorS = d.yMajorS = QStringLiteral("1");
        d.xMinorS = d.yMinorS = QStringLiteral("0.5");
        d.AutoScale = 0;
        int i = 0;
        for (QvGraphDataFunction& f : d.functions) {
            f.caption = f.expression =
                i < int(texts.size()) ? QString::fromLatin1(texts.begin()[i]) : QString();
            f.dirty = 1;
            ++i;
        }
    }

    // A graph dragged from a to b with the given functions, put into the
    // drawing with the select tool chosen.
    static QvFigGraph* Placed(Lumbrel2Doc& doc, QvPoint a, QvPoint b,
                              std::initializer_list<const char*> texts) {
        EXPECT_TRUE(doc.OnCmdMsg(ID_DRAW_SELECT));
        std::unique_ptr<QvFigGraph> made = Dragged<QvFigGraph>(a, b);
        if (!made)
            return nullptr;
        SetUp(made->GraphData()->m_data, texts);
        QvFigGraph* graph = made.get();
        doc.AddFigure(made.release());
        return graph;
    }

    TempProfile profile;
};

QByteArray RecordBytes(CObject& record) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    record.Serialize(ar);
    ar.Close();
    return bytes;
}

// A page of 160 mm at 300 dpi, drawn in MM_HIMETRIC with y up.
struct Paper {
    QImage image{1890, 1890, QImage::Format_RGB32};
    Paper() {
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
    }
    void Draw(QvFigure& f) {
        image.fill(Qt::white);
        CDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, 16000);
        dc.SetBkMode(TRANSPARENT);
        f.Draw(&dc, QvDrawMode::Normal);
    }
    QRgb Pixel(double x, double y) const {
        return image.pixel(int(x * 300 / 2540), int((16000 - y) * 300 / 2540));
    }
};

TEST_F(FigGraphTest, ToolsMakeTheTwoFigures) {
    struct Case {
        int tool;
        const char* figure;
        const char* record;
        const char* description;
    } cases[] = {{32864, "QvFigGraph", "QvEditDataFunction", "Graph"},
                 {32871, "QvFigNumberLine", "QvEditDataNumberLine", "Number Line"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(QvFigure::CanCreateForTool(c.tool));
        EXPECT_STREQ(QvFactoryClassName(c.tool), c.figure);
        std::unique_ptr<QvFigure> f = QvFigure::CreateForTool(c.tool);
        ASSERT_TRUE(f);
        EXPECT_STREQ(f->GetRuntimeClass()->m_lpszClassName, c.figure);
        EXPECT_STREQ(f->GetEditData()->GetRuntimeClass()->m_lpszClassName, c.record);
        EXPECT_EQ(f->GetToolId(), c.tool);
        EXPECT_EQ(f->GetPointCount(), 4);
        EXPECT_EQ(f->GetPartCount(), 4);
        EXPECT_EQ(f->GetDescription(), QString::fromLatin1(c.description));
    }
}

// No fill and a black fill would hide an integral: a new graph turns them
// into solid light grey.  A number line takes the style as it is.
TEST_F(FigGraphTest, NewFiguresTakeTheDrawingStyle) {
    QvSettings& s = TheSettings();
    struct Case {
        LONG style;
        COLORREF colour;
        LONG graphStyle;
        COLORREF graphColour;
    } cases[] = {{LONG(ID_FILL_NONE), 0, LONG(ID_FILL_SOLID), 0xC0C0C0},
                 {LONG(ID_FILL_VERTICAL), RGB(1, 2, 3), LONG(ID_FILL_VERTICAL), RGB(1, 2, 3)}};
    for (const Case& c : cases) {
        s.m_CurFillType.SetValue(c.style);
        s.m_CurFillColor.SetValue(c.colour);
        QvFigGraph graph;
        EXPECT_EQ(graph.GraphData()->m_fillStyle, c.graphStyle);
        EXPECT_EQ(graph.GraphData()->m_fillColor, c.graphColour);
        EXPECT_EQ(graph.GraphData()->m_lineColor, RGB(10, 20, 30));
        QvFigNumberLine line;
        EXPECT_EQ(line.LineData()->m_fillStyle, c.style);
        EXPECT_EQ(line.LineData()->m_fillColor, c.colour);
    }
}

// Mode 0 draws the graph or line; modes 1 and 2 only the frame's outline;
// 3 to 5 nothing.
TEST_F(FigGraphTest, DrawingModes) {
    auto graph = Dragged<QvFigGraph>(QvPoint(100.7, 600.6), QvPoint(900.9, 80.2));
    auto line = Dragged<QvFigNumberLine>(QvPoint(100.7, 600.6), QvPoint(900.9, 80.2));
    ASSERT_TRUE(graph && line);
    SetUp(graph->GraphData()->m_data, {"Y=X^2"});
    for (QvFigure* f : {static_cast<QvFigure*>(graph.get()), static_cast<QvFigure*>(line.get())}) {
        for (int mode = 0; mode <= 5; ++mode) {
            SCOPED_TRACE(testing::Message()
                         << f->GetDescription().toStdString() << " mode " << mode);
            RecordingDevice device;
            {
                CDC dc(&device);
                f->Draw(&dc, mode);
            }
            const std::vector<DrawnItem>& items = device.Items();
            if (mode == 0) {
                EXPECT_GT(items.size(), 10u);
            } else if (mode <= 2) {
                ASSERT_EQ(items.size(), 4u);
                const QPointF corners[4] = {{100, 600}, {900, 600}, {900, 80}, {100, 80}};
                for (int i = 0; i < 4; ++i) {
                    EXPECT_NEAR(items[size_t(i)].line.x1(), corners[i].x(), 1);
                    EXPECT_NEAR(items[size_t(i)].line.y1(), corners[i].y(), 1);
                }
            } else {
                EXPECT_TRUE(items.empty());
            }
        }
    }
}

// What each end of the dialog takes into the record.
TEST_F(FigGraphTest, EndCodesOfTheGraphDialog) {
    QvGraphData start;
    start.xMaxShowS = QStringLiteral("10");
    start.integral = {QStringLiteral("0"), QStringLiteral("1"), 2, -1, 1, QStringLiteral("I")};
    start.derivative = {QStringLiteral("1"), 3, 1, QStringLiteral("D")};
    start.intersection.state = 9;
    start.functions[4].expression = QStringLiteral("Y=X");

    QvGraphData dialog(start);
    dialog.xMaxShowS = QStringLiteral("20");
    dialog.ShowGrid = 7;
    dialog.AutoScale = 3;
    dialog.functions[4].expression = QStringLiteral("Y=2X");
    dialog.xNotate = QStringLiteral("t");
    dialog.integral = {QStringLiteral("-1"), QStringLiteral("2"), 4, 5, 0, QStringLiteral("J")};
    dialog.derivative = {QStringLiteral("0.5"), 4, 0, QStringLiteral("E")};

    struct Case {
        int code;
        bool takesSettings;
        int functionA, function;
    } cases[] = {{1, true, -1, -1}, {5, false, -1, -1}, {6, true, -1, 4},
                 {7, true, 4, -1},  {2, false, 2, 3},   {0, false, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QvGraphData r(start);
        r.intersection.state = 9;
        QvApplyGraphDialog(r, dialog, c.code);
        EXPECT_EQ(r.xMaxShowS, c.takesSettings ? QStringLiteral("20") : QStringLiteral("10"));
        EXPECT_EQ(r.xNotate, c.takesSettings ? QStringLiteral("t") : start.xNotate);
        EXPECT_EQ(r.functions[4].expression,
                  c.takesSettings ? QStringLiteral("Y=2X") : QStringLiteral("Y=X"));
        if (c.takesSettings) {
            EXPECT_EQ(r.ShowGrid, 1);
            EXPECT_EQ(r.AutoScale, 1);
            EXPECT_EQ(r.intersection.state, 0);
        } else {
            EXPECT_EQ(r.intersection.state, 9);
        }
        EXPECT_EQ(r.integral.functionA, c.functionA);
        EXPECT_EQ(r.derivative.function, c.function);
        if (c.code == 6) {
            EXPECT_EQ(r.derivative.xText, QStringLiteral("0.5"));
            EXPECT_EQ(r.derivative.showResult, 1);
            EXPECT_EQ(r.derivative.labelText, QStringLiteral("E"));
        }
        if (c.code == 7) {
            EXPECT_EQ(r.integral.lowerText, QStringLiteral("-1"));
            EXPECT_EQ(r.integral.upperText, QStringLiteral("2"));
            EXPECT_EQ(r.integral.functionB, 5);
            EXPECT_EQ(r.integral.showResult, 1);
            EXPECT_EQ(r.integral.labelText, QStringLiteral("J"));
        }
    }
}

// Without a dialog the properties beep and change nothing; one that ends
// with an integral changes the record as one undo level.
TEST_F(FigGraphTest, PropertiesThroughTheSeamAsOneUndoLevel) {
    Drawing drawing;
    auto& doc = drawing.doc;
    auto& view = drawing.view;
    ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_SELECT));
    auto made = Dragged<QvFigGraph>();
    ASSERT_TRUE(made);
    QvFigGraph* graph = made.release();
    SetUp(graph->GraphData()->m_data, {"Y=X^2"});
    doc->AddFigure(graph);
    const QByteArray before = RecordBytes(*graph->GraphData());
    {
        MessageRecorder recorder;
        graph->EditProperties(CPoint(), CPoint());
        EXPECT_EQ(recorder.beeps, 1);
        EXPECT_EQ(RecordBytes(*graph->GraphData()), before);
    }

    QvFigGraph::PropertiesDialog::Scope dialog([&](QvGraphDialogValues& v) {
        EXPECT_EQ(v.integralFillColor, graph->GraphData()->m_fillColor);
        v.settings.integral = {QStringLiteral("0"),   QStringLiteral("1"), 0, -1, 0,
                               QStringLiteral("Area")};
        v.endCode = GraphDialogIntegral;
        return true;
    });
    view->OnRButtonUp(Qt::NoModifier, CPoint(8000, 14000));
    EXPECT_EQ(graph->GraphData()->m_data.integral.functionA, 0);
    EXPECT_EQ(graph->GraphData()->m_data.integral.showResult, 1);
    doc->OnEditUndo();
    EXPECT_EQ(RecordBytes(*graph->GraphData()), before);
    doc->OnEditRedo();
    EXPECT_EQ(graph->GraphData()->m_data.integral.functionA, 0);
}

// The record: common fields, version 1, the settings in their own form.
// One stored below version 1 keeps the defaults and reads nothing more.
TEST_F(FigGraphTest, RecordsInTheFile) {
    auto graph = Dragged<QvFigGraph>();
    auto line = Dragged<QvFigNumberLine>();
    ASSERT_TRUE(graph && line);
    SetUp(graph->GraphData()->m_data, {"Y=X^2", "Y=SIN(X)"});
    line->LineData()->m_data.m_xMaxShow = QStringLiteral("12");
    struct Case {
        QvEditData* record;
        CObject* settings;
    } cases[] = {{graph->GraphData(), &graph->GraphData()->m_data},
                 {line->LineData(), &line->LineData()->m_data}};
    for (const Case& c : cases) {
        const QByteArray bytes = RecordBytes(*c.record);
        QvEditData common;
        common.CopyCommon(*c.record);
        EXPECT_EQ(bytes.left(16), RecordBytes(common));
        EXPECT_EQ(bytes.mid(16, 2), Hex("01 00"));
        EXPECT_EQ(bytes.mid(18), RecordBytes(*c.settings));
    }

    QvEditData common;
    common.m_fillColor = 0x0A0B0C;
    const QByteArray old = RecordBytes(common) + Hex("00 00") + Hex("51 76 53 00");
    QvEditDataFunction back;
    back.m_data.xMaxShowS = QStringLiteral("kept");
    QBuffer buffer;
    buffer.setData(old);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    back.Serialize(ar);
    DWORD next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x00537651u);
    EXPECT_EQ(back.m_fillColor, 0x0A0B0Cu);
    EXPECT_EQ(back.m_data.xMaxShowS, QStringLiteral("kept"));
}

// Save, open, save: a graph with three functions, an integral and a picked
// point, and a number line, come back byte for byte; a file cut short is
// refused with the usual message and opens nothing.
TEST_F(FigGraphTest, DrawingWithAGraphAndANumberLineSavesTheSameTwice) {
    Lumbrel2App app;
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.kw2"));
    const QString second = dir.filePath(QStringLiteral("second.kw2"));
    auto doc = std::make_unique<Lumbrel2Doc>();
    auto graph = Dragged<QvFigGraph>();
    auto line = Dragged<QvFigNumberLine>(QvPoint(1000, 5000), QvPoint(15000, 2000));
    ASSERT_TRUE(graph && line);
    QvGraphData& d = graph->GraphData()->m_data;
    SetUp(d, {"Y=X^2", "Y=SIN(X)", "X=Y^2"});
    d.integral = {QStringLiteral("0"), QStringLiteral("1"), 0, -1, 1, QStringLiteral("Area")};
    d.functions[0].selectedPoint = 1;
    line->LineData()->m_data.m_xMinShow = QStringLiteral("-3");
    line->LineData()->m_data.m_Graphs[0].m_Expression = QStringLiteral("X>1");
    const QByteArray graphRecord = Store(graph.get());
    doc->AddFigure(graph.release());
    doc->AddFigure(line.release());
    ASSERT_TRUE(doc->OnSaveDocument(first));

    auto opened = std::make_unique<Lumbrel2Doc>();
    ASSERT_TRUE(opened->OnOpenDocument(first));
    ASSERT_EQ(opened->GetFigureCount(), 2);
    auto* back = dynamic_cast<QvFigGraph*>(opened->GetFigure(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(Store(back), graphRecord);
    EXPECT_EQ(back->GraphData()->m_data.functions[2].expression, QStringLiteral("X=Y^2"));
    EXPECT_EQ(back->GraphData()->m_data.integral.functionA, 0);
    EXPECT_EQ(back->GraphData()->m_data.functions[0].selectedPoint, 1);
    auto* backLine = dynamic_cast<QvFigNumberLine*>(opened->GetFigure(1));
    ASSERT_TRUE(backLine);
    EXPECT_EQ(backLine->LineData()->m_data.m_Graphs[0].m_Expression, QStringLiteral("X>1"));
    ASSERT_TRUE(opened->OnSaveDocument(second));
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_EQ(bytes, b.readAll());

    const QString cut = dir.filePath(QStringLiteral("cut.kw2"));
    for (qsizetype n : {bytes.size() - 1, bytes.size() / 2, qsizetype(40)}) {
        SCOPED_TRACE(n);
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(n));
        out.close();
        MessageRecorder recorder;
        Lumbrel2Doc broken;
        EXPECT_FALSE(broken.OnOpenDocument(cut));
        EXPECT_EQ(broken.GetFigureCount(), 0);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, CDocument::InvalidFormatMessage(cut));
    }
}

// A function graph or a number line grouped with a line stays upright when
// the group turns: its frame keeps its width and height, and its middle
// turns with the group about the group's centre.
TEST_F(FigGraphTest, AnUprightFigureInATurnedGroupKeepsItsSize) {
    Lumbrel2App app;
    struct Turn {
        const char* what;
        UINT command;
        int presses;
        double degrees; // counter-clockwise
    };
    const Turn turns[] = {
        {"Ctrl+PgDn", ID_ROTATE_15_CLOCKWISE, 1, -15.0},
        {"Ctrl+PgUp six times", ID_ROTATE_15_COUNTERCLOCKWISE, 6, 90.0},
    };
    for (int kind : {QvFigGraph::ToolId, QvFigNumberLine::ToolId})
        for (const Turn& t : turns) {
            SCOPED_TRACE(t.what);
            SCOPED_TRACE(kind);
            Lumbrel2Doc doc;
            // 60 x 40 mm centred on (50, 100) mm; the line reaches 120 mm.
            const QvPoint a(2000, 12000), b(8000, 8000);
            std::unique_ptr<QvFigure> box;
            if (kind == QvFigGraph::ToolId)
                box = Dragged<QvFigGraph>(a, b);
            else
                box = Dragged<QvFigNumberLine>(a, b);
            auto line = Make<QvFigLine>(QvFigLine::ToolId);
            ASSERT_TRUE(box && line);
            Click(*line, QvPoint(10000, 8000));
            Click(*line, QvPoint(12000, 12000));
            QvFigure* upright = box.get();
            doc.AddFigure(box.release());
            doc.AddFigure(line.release());
            doc.SelectAll();
            doc.GroupSelection();
            QvFigure* group = doc.GetFirstSelected();
            ASSERT_TRUE(group && group->IsGroup());
            // The group's centre, with the pen widths at the ends of its bounds.
            const QvPoint c = doc.GetRotationCentre();
            ExpectPoint(c, 7000, 10000, 200.0);
            for (int i = 0; i < t.presses; ++i)
                ASSERT_TRUE(doc.OnCmdMsg(t.command));

            Paper paper;
            paper.Draw(*group);
            const QvPointArray& d = upright->DisplayPoints();
            EXPECT_NEAR(std::fabs(d[2].x - d[0].x), 6000, 1.0);
            EXPECT_NEAR(std::fabs(d[2].y - d[0].y), 4000, 1.0);
            // The box's middle (50, 100) mm turned about the group's centre.
            const double r = t.degrees * M_PI / 180.0, x = 5000 - c.x, y = 10000 - c.y;
            ExpectPoint(d[0] + (d[2] - d[0]) * 0.5, c.x + x * std::cos(r) - y * std::sin(r),
                        c.y + x * std::sin(r) + y * std::cos(r), 1.0);
        }
}

// The longest level and the longest upright line a figure draws on a page
// of 160 mm, in the device's pixels: the sides of a frame, an axis, a
// grid's lines, a number line's line and its marks.
struct LevelAndUpright {
    double level = 0, upright = 0;
};

LevelAndUpright LongestLines(QvFigure& f) {
    RecordingDevice device(2000, 2000, 300);
    {
        CDC dc(&device);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, 16000);
        f.Draw(&dc, QvDrawMode::Normal);
    }
    LevelAndUpright longest;
    const auto take = [&](QPointF a, QPointF b) {
        const double dx = std::fabs(b.x() - a.x()), dy = std::fabs(b.y() - a.y());
        if (dy < 0.5)
            longest.level = std::max(longest.level, dx);
        if (dx < 0.5)
            longest.upright = std::max(longest.upright, dy);
    };
    for (const DrawnItem& item : device.Items()) {
        if (item.kind == DrawnItem::Line) {
            take(item.line.p1(), item.line.p2());
        } else if (item.kind == DrawnItem::Rect) {
            take(item.rect.topLeft(), item.rect.topRight());
            take(item.rect.topLeft(), item.rect.bottomLeft());
        } else if (item.kind == DrawnItem::Polygon) {
            for (qsizetype i = 0; i < item.polygon.size(); ++i)
                take(item.polygon[i], item.polygon[(i + 1) % item.polygon.size()]);
        }
    }
    return longest;
}

// A figure that never turns keeps its width and height through every
// mirror, alone or in a group, and through a turn and a mirror one after
// the other; its middle goes where the mirror or turn takes it.  The
// longest level and upright lines it draws stay as they were (within 1 %),
// and the middle is the mirror image of the old one across the command's
// line, or where the group's frame puts it.
TEST_F(FigGraphTest, AFigureThatNeverTurnsKeepsItsSizeThroughEveryMirror) {
    Lumbrel2App app;
    enum Kind { Graph, NumberLine, GraphPaper, Equation, NormalCurve };
    enum Grouping { Alone, Grouped, Nested };
    constexpr UINT turn = ID_ROTATE_15_COUNTERCLOCKWISE;
    constexpr UINT vertical = ID_EDIT_REFLECT_VERTICAL, level = ID_EDIT_REFLECT_HORIZONTAL;
    constexpr UINT diagonal = ID_EDIT_REFLECT_Y_EQUALS_X, other = ID_EDIT_REFLECT_Y_EQUALS_MINUS_X;
    struct Case {
        const char* what;
        Kind kind;
        Grouping grouping;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {"graph in a group, 45 degrees, mirrored", Graph, Grouped, {turn, turn, turn, vertical}},
        {"number line in a group, 45 degrees, mirrored",
         NumberLine,
         Grouped,
         {turn, turn, turn, vertical}},
        {"graph in a group, 60 degrees, mirrored",
         Graph,
         Grouped,
         {turn, turn, turn, turn, vertical}},
        {"number line in a group, mirrored, 60 degrees",
         NumberLine,
         Grouped,
         {vertical, turn, turn, turn, turn}},
        {"graph in a nested group, 45 degrees, mirrored", Graph, Nested, {turn, turn, turn, level}},
        {"graph in a group across y = x", Graph, Grouped, {diagonal}},
        {"number line in a group across y = -x", NumberLine, Grouped, {other}},
        {"graph alone across y = x", Graph, Alone, {diagonal}},
        {"graph alone across y = -x", Graph, Alone, {other}},
        {"number line alone across y = x", NumberLine, Alone, {diagonal}},
        {"number line alone across y = -x", NumberLine, Alone, {other}},
        {"graph paper alone across y = x", GraphPaper, Alone, {diagonal}},
        {"graph paper alone across y = -x", GraphPaper, Alone, {other}},
        {"graph paper alone, turned 15 degrees, across y = x", GraphPaper, Alone, {turn, diagonal}},
        {"equation alone across y = x", Equation, Alone, {diagonal}},
        {"normal curve alone across y = -x", NormalCurve, Alone, {other}},
        {"normal curve in a group, 60 degrees, mirrored",
         NormalCurve,
         Grouped,
         {turn, turn, turn, turn, vertical}},
        {"equation in a group, 45 degrees, mirrored", Equation, Grouped, {turn, turn, turn, level}},
        // As they always were.
        {"graph in a group, 15 degrees, mirrored", Graph, Grouped, {turn, vertical}},
        {"graph paper alone, left to right", GraphPaper, Alone, {vertical}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lumbrel2Doc doc;
        // 150 x 80 mm, 150 x 20 mm, 120 x 60 mm (graph paper and normal
        // curve) and 100 x 30 mm, each with its middle at (80, 80) mm.
        std::unique_ptr<QvFigure> made;
        if (c.kind == Graph) {
            made = Dragged<QvFigGraph>(QvPoint(500, 12000), QvPoint(15500, 4000));
        } else if (c.kind == NumberLine) {
            made = Dragged<QvFigNumberLine>(QvPoint(500, 9000), QvPoint(15500, 7000));
        } else if (c.kind == GraphPaper) {
            made = Dragged<QvFigGridDot>(QvPoint(2000, 11000), QvPoint(14000, 5000));
        } else if (c.kind == NormalCurve) {
            made = Dragged<QvFigNorm>(QvPoint(2000, 11000), QvPoint(14000, 5000));
        } else {
            auto box = Dragged<QvFigText>(QvPoint(3000, 9500), QvPoint(13000, 6500));
            ASSERT_TRUE(box);
            box->SetEquation(true);
            box->SetText(QStringLiteral("x = (-b +- sqrt(b^2 - 4ac))/(2a)"));
            made = std::move(box);
        }
        ASSERT_TRUE(made);
        QvFigure* upright = made.get();
        doc.AddFigure(made.release());
        const auto addLine = [&](QvPoint a, QvPoint b) {
            auto line = Make<QvFigLine>(QvFigLine::ToolId);
            Click(*line, a);
            Click(*line, b);
            doc.AddFigure(line.release());
        };
        if (c.grouping != Alone) {
            addLine(QvPoint(7000, 7500), QvPoint(9000, 8500));
            doc.SelectAll();
            doc.GroupSelection();
        }
        if (c.grouping == Nested) {
            addLine(QvPoint(7500, 7000), QvPoint(8500, 9000));
            doc.SelectAll();
            doc.GroupSelection();
        }
        doc.SelectAll();
        const QvPointArray& d = upright->DisplayPoints();
        // The box's sides, the first level.
        const auto expectSides = [&](double width, double height) {
            EXPECT_NEAR(d[1].y, d[0].y, 1e-6);
            EXPECT_NEAR(std::fabs(d[1].x - d[0].x), width, 1.0);
            EXPECT_NEAR(std::fabs(d[3].y - d[0].y), height, 1.0);
        };
        const double width = std::fabs(d[1].x - d[0].x), height = std::fabs(d[3].y - d[0].y);
        const LevelAndUpright before = LongestLines(*upright);
        if (c.kind != Equation) {
            ASSERT_GT(before.level, 100.0);
            ASSERT_GT(before.upright, 5.0);
        }
        QvPoint middle = d[0] + (d[2] - d[0]) * 0.5;
        for (UINT command : c.commands) {
            if (command != turn && c.grouping == Alone) {
                // The middle's mirror image, by hand from the command's line.
                const QvGRLine m = Lumbrel2Doc::ReflectionMirror(command, doc.GetSelectionBounds());
                const QvVector along = m.p2 - m.p1;
                const QvVector to = middle - m.p1;
                const QvPoint foot = m.p1 + along * (to.Dot(along) / along.Dot(along));
                middle = foot + (foot - middle);
            }
            ASSERT_TRUE(doc.OnCmdMsg(command));
        }
        expectSides(width, height);
        const LevelAndUpright after = LongestLines(*upright);
        // A line's ends stand on whole pixels: a short mark may gain one.
        EXPECT_NEAR(after.level, before.level, std::max(1.0, before.level / 100));
        EXPECT_NEAR(after.upright, before.upright, std::max(1.0, before.upright / 100));
        if (c.grouping == Alone && c.commands.front() != turn) {
            ExpectPoint(d[0] + (d[2] - d[0]) * 0.5, middle.x, middle.y, 1.0);
        } else if (c.grouping == Grouped) {
            // Where the group's frame takes the middle it holds in thousandths.
            auto* group = static_cast<QvFigGroup*>(doc.GetFigure(0));
            const QvPointArray& p = upright->DefiningPoints();
            const QvPoint at = group->DisplayFrame().FrameToDocument(p[0] + (p[2] - p[0]) * 0.5);
            ExpectPoint(d[0] + (d[2] - d[0]) * 0.5, at.x, at.y, 1.0);
        }
    }
}

// A number line figure on paper draws its line, scale and intervals inside
// its frame (a thick interval's arrowhead may reach half a millimetre past
// its end).  Kept as a picture.
TEST_F(FigGraphTest, NumberLineFigureOnPaper) {
    auto line = Dragged<QvFigNumberLine>(QvPoint(1000, 9000), QvPoint(15000, 5000));
    ASSERT_TRUE(line);
    QvNumberLineData& d = line->LineData()->m_data;
    d.m_Graphs[0].m_Expression = QStringLiteral("X<=-3");
    d.m_Graphs[1].m_Expression = QStringLiteral("-1<X<=2");
    Paper paper;
    paper.Draw(*line);
    paper.image.save(QStringLiteral(LUMBREL_BINARY_DIR "/number_line_figure.png"));
    QRect ink;
    for (int y = 0; y < paper.image.height(); ++y)
        for (int x = 0; x < paper.image.width(); ++x)
            if (paper.image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    const QRect frame(QPoint(1000 * 300 / 2540, (16000 - 9000) * 300 / 2540),
                      QPoint(15000 * 300 / 2540, (16000 - 5000) * 300 / 2540));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(frame.adjusted(-8, -2, 8, 2).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}

// The pixels of a picture in about the red of a curve drawn RGB(200, 0, 0):
// its edges are blended into the white round it.
int RedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) >= 150 && qGreen(p) <= 120 && qBlue(p) <= 120 ? 1 : 0;
        }
    return count;
}

// A drawing file whose graph holds window texts the properties dialog now
// refuses, stored before it did, opens and exports its picture with the
// graph in it: frame, axes and y = x, on the window its texts show ("1 000"
// is 1000, "- 8" is -8, "\u221210" is -10) or, where a text gives no
// number, on the default one.  The pictures are kept in the build folder
// to look at.
TEST_F(FigGraphTest, StoredWindowTextsExportTheirGraph) {
    Lumbrel2App app;
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char16_t *xMin, *xMax, *yMin, *yMax;
        double low, high; // the x window drawn
    } cases[] = {
        {"stored_window_blanks", u"\u221210", u"1 000", u"- 8", u"1 000", -10.0, 1000.0},
        {"stored_window_no_number", u"abc", u"10^3", u"", u"2*5", -10.0, 10.0},
        {"stored_window_more", u"20.0.0", u"10 000", u"2*5", u"10 000", -10.0, 10000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".kw2"));
        {
            Lumbrel2Doc doc;
            auto graph = Dragged<QvFigGraph>();
            ASSERT_TRUE(graph);
            QvGraphData& d = graph->GraphData()->m_data;
            SetUp(d, {"Y=X"});
            d.functions[0].m_Color = RGB(200, 0, 0);
            d.xMinShowS = QString::fromUtf16(c.xMin);
            d.xMaxShowS = QString::fromUtf16(c.xMax);
            d.yMinShowS = QString::fromUtf16(c.yMin);
            d.yMaxShowS = QString::fromUtf16(c.yMax);
            doc.AddFigure(graph.release());
            ASSERT_TRUE(doc.OnSaveDocument(file));
        }
        Lumbrel2Doc opened;
        ASSERT_TRUE(opened.OnOpenDocument(file));
        auto* graph = dynamic_cast<QvFigGraph*>(opened.GetFigure(0));
        ASSERT_TRUE(graph);
        EXPECT_EQ(graph->GraphData()->m_data.xMaxShowS, QString::fromUtf16(c.xMax));
        const QString png = QStringLiteral(LUMBREL_BINARY_DIR "/") + QString::fromLatin1(c.name) +
                            QStringLiteral(".png");
        ASSERT_TRUE(opened.SavePngOfDrawing(png));
        const QImage picture(png);
        // The graph's frame is 140 mm square, 560 pixels at 0.25 mm each;
        // y = x crosses it corner to corner.
        EXPECT_GE(picture.width(), 560);
        EXPECT_GE(picture.height(), 560);
        EXPECT_GT(RedPixels(picture), 500);
        EXPECT_EQ(graph->Engine().xMinValue, c.low);
        EXPECT_EQ(graph->Engine().xMaxValue, c.high);
    }
}

// A profile whose default x Max holds a text the dialog now refuses still
// gives new graphs a window: "1 000" is 1000, "abc" the default end 10.
TEST_F(FigGraphTest, NewGraphsDrawWithADefaultWindowTextTheDialogRefuses) {
    QvSettingString& xMax = TheSettings().m_GraphDefaults.xMaxShowS;
    const QString kept = xMax.GetValue();
    for (const auto& [text, high] : {std::pair{"1 000", 1000.0}, {"abc", 10.0}}) {
        SCOPED_TRACE(text);
        WriteProfileString("Graph", "xMaxShowS", QString::fromLatin1(text));
        xMax.Read(nullptr, nullptr);
        auto graph = Dragged<QvFigGraph>();
        ASSERT_TRUE(graph);
        EXPECT_EQ(graph->GraphData()->m_data.xMaxShowS, QString::fromLatin1(text));
        graph->GraphData()->m_data.functions[0].caption =
            graph->GraphData()->m_data.functions[0].expression = QStringLiteral("Y=X");
        graph->GraphData()->m_data.functions[0].dirty = 1;
        graph->GraphData()->m_data.functions[0].m_Color = RGB(200, 0, 0);
        Paper paper;
        paper.Draw(*graph);
        EXPECT_GT(RedPixels(paper.image), 200);
        EXPECT_EQ(graph->Engine().xMaxValue, high);
    }
    xMax.SetValue(kept);
}

// A pasted graph shades its integral with its own fill: changing it leaves
// the source's area as it was.
TEST_F(FigGraphTest, PastedGraphShadesWithItsOwnFill) {
    Lumbrel2App app;
    auto doc = std::make_unique<Lumbrel2Doc>();
    auto made = Dragged<QvFigGraph>(QvPoint(500, 15500), QvPoint(15500, 500));
    ASSERT_TRUE(made);
    QvGraphData& d = made->GraphData()->m_data;
    SetUp(d, {"Y=X^2"});
    d.integral = {QStringLiteral("0"), QStringLiteral("2"), 0, -1, 0, QString()};
    made->GraphData()->m_fillStyle = LONG(ID_FILL_SOLID);
    made->GraphData()->m_fillColor = RGB(255, 0, 0);
    QvFigGraph* graph = made.release();
    doc->AddFigure(graph);
    doc->AddToSelection(graph);
    doc->OnEditCopy();
    doc->OnEditPaste();
    ASSERT_EQ(doc->GetFigureCount(), 2);
    auto* pasted = dynamic_cast<QvFigGraph*>(doc->GetFigure(1));
    ASSERT_TRUE(pasted && pasted != graph);
    pasted->SetFillColour(RGB(0, 0, 255));

    Paper paper;
    auto inside = [&](QvFigGraph& f) {
        paper.Draw(f);
        const QvGraph& g = f.Engine();
        // Under x^2 at x = 1.3, off every grid line.
        return paper.image.pixel(int(g.XToDevice(1.3) * 300 / 2540),
                                 int((16000 - g.YToDevice(0.7)) * 300 / 2540));
    };
    EXPECT_EQ(inside(*graph), qRgb(255, 0, 0));
    EXPECT_EQ(inside(*pasted), qRgb(0, 0, 255));
}

// The figure alone on white paper at 300 dpi, the top-left corner of its
// frame at the image's corner, so that a copy drawn elsewhere on the page
// gives the same picture.
QImage Alone(QvFigure& f) {
    QImage image(800, 800, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    const QvPointArray& p = f.DisplayPoints();
    double left = p[0].x, top = p[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, p[i].x);
        top = std::max(top, p[i].y);
    }
    CDC dc(&image);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetWindowOrg(int(std::lround(left)), int(std::lround(top)));
    dc.SetBkMode(TRANSPARENT);
    f.Draw(&dc, QvDrawMode::Normal);
    return image;
}

// However a graph is copied, the copy keeps every setting and draws what
// the original draws.  The original's functions are left clean, as a click
// on it once left them, and it has been drawn before it is copied.
TEST_F(FigGraphTest, CopiesDrawAsTheOriginal) {
    Drawing drawing;
    auto& doc = drawing.doc;
    auto made = Dragged<QvFigGraph>(QvPoint(1200, 14000), QvPoint(7200, 8000));
    ASSERT_TRUE(made);
    QvGraphData& d = made->GraphData()->m_data;
    SetUp(d, {"Y=X^2-4", "Y=SIN(X)", "Y<X+1"});
    d.ShowGrid = 1;
    d.AngleType = 1;
    QvFigGraph* graph = made.release();
    doc->AddFigure(graph);
    const QImage original = Alone(*graph);
    for (QvGraphDataFunction& f : d.functions)
        f.dirty = 0;
    const QByteArray record = RecordBytes(*graph->GraphData());

    // The picture holds the grid (the line x = -3.5 where no curve or
    // shading passes) and the shading (under y = x + 1 at (1.3, 0.7)).
    const QvGraph& g = graph->Engine();
    const auto ink = [&](double x, double y) {
        const int cx = int((g.XToDevice(x) - graph->DisplayPoints()[0].x) * 300 / 2540);
        const int cy = int((graph->DisplayPoints()[0].y - g.YToDevice(y)) * 300 / 2540);
        for (int dx = -2; dx <= 2; ++dx)
            if (original.pixel(cx + dx, cy) != qRgb(255, 255, 255))
                return true;
        return false;
    };
    ASSERT_TRUE(ink(-3.5, 4.3));
    ASSERT_TRUE(ink(1.3, 0.7));

    auto same = [&](QvFigGraph* copy, const char* path) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, graph);
        EXPECT_NE(copy->DisplayPoints()[0].x, graph->DisplayPoints()[0].x);
        const QvGraphData& c = copy->GraphData()->m_data;
        EXPECT_EQ(c.ShowGrid, 1);
        for (const QvGraphDataFunction& f : c.functions)
            EXPECT_EQ(f.dirty, 1) << "marked to compile again";
        EXPECT_TRUE(Alone(*copy) == original);
        EXPECT_TRUE(Alone(*graph) == original) << "the original after its copy drew";
    };
    auto last = [&]() {
        return dynamic_cast<QvFigGraph*>(doc->GetFigure(doc->GetFigureCount() - 1));
    };

    doc->ClearSelection();
    doc->AddToSelection(graph);
    doc->OnEditCopy();
    EXPECT_TRUE(Alone(*graph) == original) << "drawn for the system clipboard";
    doc->OnEditPaste();
    QvFigGraph* pasted = last();
    same(pasted, "paste");

    doc->OnEditUndo();
    ASSERT_EQ(doc->GetFigureCount(), 1);
    doc->OnEditRedo();
    same(last(), "paste undone and redone");

    doc->ClearSelection();
    doc->AddToSelection(graph);
    doc->OnEditDuplicate();
    same(last(), "duplicate");

    // An undo level taken of the graph puts back the record it had.
    EXPECT_TRUE(doc->EditFigures({graph}, [&] {
        graph->GraphData()->m_data.functions[1].expression = QStringLiteral("Y=2COS(X)");
        graph->GraphData()->m_data.ShowGrid = 0;
    }));
    EXPECT_FALSE(Alone(*graph) == original);
    doc->OnEditUndo();
    EXPECT_EQ(RecordBytes(*graph->GraphData()), record);
    EXPECT_TRUE(Alone(*graph) == original) << "undo of a change";

    // Into a gallery file and back: the stored figure itself (its
    // thumbnail) and a figure placed from it at the original's size.
    doc->ClearSelection();
    doc->AddToSelection(graph);
    std::unique_ptr<QvFigGallery> kept = doc->MakeGalleryFigureOfSelection();
    ASSERT_TRUE(kept);
    std::unique_ptr<QvFigGallery> stored = Load<QvFigGallery>(Store(kept.get()));
    ASSERT_TRUE(stored && stored->MemberList().size() == 1);
    for (QvFigGallery* gallery : {stored.get(), static_cast<QvFigGallery*>(nullptr)}) {
        std::unique_ptr<QvFigGallery> placed;
        if (!gallery) {
            placed = std::make_unique<QvFigGallery>();
            ASSERT_TRUE(placed->CopyGalleryFigure(stored.get()));
            gallery = placed.get();
        }
        // The box the figure was saved from, moved.
        for (int i = 0; i < 4; ++i)
            gallery->DefiningPoints()[i] = kept->DefiningPoints()[i] + QvVector(7800, 6000);
        gallery->MapToFrame(NullFrame);
        gallery->BuildFromPoints();
        auto* member = dynamic_cast<QvFigGraph*>(gallery->MemberList()[0]);
        same(member, placed ? "placed from a gallery" : "a gallery's own figure");
    }
}

// Redrawing an unchanged graph compiles nothing again, though the record's
// functions stay marked for compiling, and the record's bytes stay as
// they were.
TEST_F(FigGraphTest, RedrawsCompileNothingAgain) {
    for (const BYTE autoScale : {0, 1}) {
        SCOPED_TRACE(autoScale ? "Auto Scale" : "window as typed");
        auto graph = Dragged<QvFigGraph>(QvPoint(500, 15500), QvPoint(15500, 500));
        ASSERT_TRUE(graph);
        SetUp(graph->GraphData()->m_data, {"Y=X^2", "R=2", "X=Y^2", "X=3COS(T);Y=SIN(T)", "Y>X"});
        graph->GraphData()->m_data.AutoScale = autoScale;
        const QByteArray bytes = RecordBytes(*graph->GraphData());
        Paper paper;
        paper.Draw(*graph);
        const QImage first = paper.image;
        int compiles[QvGraph::kFunctionCount];
        for (int i = 0; i < QvGraph::kFunctionCount; ++i) {
            compiles[i] = graph->Engine().functionObjects[i].compileCount;
            EXPECT_GE(compiles[i], 1);
        }
        for (int pass = 0; pass < 2; ++pass) {
            paper.Draw(*graph);
            EXPECT_EQ(paper.image, first);
        }
        for (int i = 0; i < QvGraph::kFunctionCount; ++i) {
            EXPECT_EQ(graph->Engine().functionObjects[i].compileCount, compiles[i]) << i;
            EXPECT_EQ(graph->GraphData()->m_data.functions[i].dirty, 1) << i;
        }
        EXPECT_EQ(RecordBytes(*graph->GraphData()), bytes);
    }
}

// Whatever changes a drawn graph, its next drawing is the one a graph never
// drawn before makes of the changed record.  Run once with the record's
// functions still marked for compiling, and once clean.
TEST_F(FigGraphTest, EveryChangeDrawsTheChangedFunctions) {
    Drawing drawing;
    auto& doc = drawing.doc;
    auto& view = drawing.view;
    ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_SELECT));
    const QvPoint a(500, 15500), b(15500, 500);
    auto made = Dragged<QvFigGraph>(a, b);
    ASSERT_TRUE(made);
    QvFigGraph* graph = made.release();
    SetUp(graph->GraphData()->m_data, {"Y=X^2", "Y=3SIN(X)"});
    doc->AddFigure(graph);

    QByteArray stored; // a record with other functions, to load
    {
        auto other = Dragged<QvFigGraph>(a, b);
        SetUp(other->GraphData()->m_data, {"Y=4-X^2", "Y=2SIN(X)"});
        stored = RecordBytes(*other->GraphData());
    }
    auto dialog = [&](const char* text) {
        QvFigGraph::PropertiesDialog::Scope scope([&](QvGraphDialogValues& v) {
            v.settings.functions[2].expression = QString::fromLatin1(text);
            v.endCode = GraphDialogOk;
            return true;
        });
        view->OnRButtonUp(Qt::NoModifier, CPoint(8000, 8000));
    };
    auto data = [&]() -> QvGraphData& { return graph->GraphData()->m_data; };

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"edit the text", [&] { data().functions[0].expression = QStringLiteral("Y=2-X"); }},
        {"edit the domain", [&] { data().functions[0].rangeText = QStringLiteral("-1<X<3"); }},
        {"angle mode", [&] { data().AngleType = data().AngleType == 1 ? 0 : 1; }},
        {"window",
         [&] {
             data().xMaxShowS =
                 data().xMaxShowS == QLatin1String("3") ? QStringLiteral("4") : QStringLiteral("3");
         }},
        {"dialog OK", [&] { dialog("Y=X-1"); }},
        {"dialog OK again", [&] { dialog("Y=1-X/3"); }},
        {"undo", [&] { doc->OnEditUndo(); }},
        {"undo again", [&] { doc->OnEditUndo(); }},
        {"redo", [&] { doc->OnEditRedo(); }},
        {"load",
         [&] {
             QBuffer buffer(&stored);
             buffer.open(QIODevice::ReadOnly);
             CArchive ar(&buffer, CArchive::load);
             graph->GraphData()->Serialize(ar);
         }},
    };

    Paper paper;
    auto fresh = [&](QvFigGraph* of = nullptr) {
        if (!of)
            of = graph;
        auto reference = Dragged<QvFigGraph>(of->DisplayPoints()[0], of->DisplayPoints()[2]);
        reference->GraphData()->CopyFrom(*of->GraphData());
        for (QvGraphDataFunction& f : reference->GraphData()->m_data.functions)
            f.dirty = 1;
        paper.Draw(*reference);
        return paper.image;
    };
    for (const BYTE autoScale : {0, 1})
        for (const bool picked : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.what << (picked ? ", clean record" : "")
                                                << (autoScale ? ", Auto Scale" : ""));
                // Auto Scale does not show the window as typed.
                if (autoScale && std::string(c.what) == "window")
                    continue;
                data().AutoScale = autoScale;
                paper.Draw(*graph);
                const QImage before = paper.image;
                if (picked)
                    for (QvGraphDataFunction& f : data().functions)
                        f.dirty = 0; // as a pick once left the record
                c.change();
                data().AutoScale = autoScale; // a loaded record brings its own
                paper.Draw(*graph);
                const QImage after = paper.image;
                EXPECT_NE(after, before);
                EXPECT_EQ(after, fresh());
            }
        }

    // A pasted graph draws the functions it was copied with.
    doc->AddToSelection(graph);
    doc->OnEditCopy();
    doc->OnEditPaste();
    ASSERT_EQ(doc->GetFigureCount(), 2);
    auto* pasted = dynamic_cast<QvFigGraph*>(doc->GetFigure(1));
    ASSERT_TRUE(pasted);
    paper.Draw(*pasted);
    const QImage copy = paper.image;
    EXPECT_EQ(copy, fresh(pasted));
}

QByteArray DrawingBytes(Lumbrel2Doc& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
    return bytes;
}

// A select-tool click on a graph that picks nothing leaves the drawing as
// it was, whether or not the graph has drawn since it was made; one that
// picks changes the pick alone, as one undo level, and marks the drawing.
TEST_F(FigGraphTest, SelectClickChangesOnlyThePick) {
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn before the click" : "never drawn");
        Drawing drawing;
        auto& doc = drawing.doc;
        auto& view = drawing.view;
        auto made = Dragged<QvFigGraph>(QvPoint(2000, 22000), QvPoint(22000, 2000));
        ASSERT_TRUE(made);
        QvFigGraph* graph = made.release();
        SetUp(graph->GraphData()->m_data, {"x^2-1", "1-x"});
        doc->AddFigure(graph);
        ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_SELECT));
        doc->AddToSelection(graph);
        doc->UndoManager().Clear();
        doc->SetModifiedFlag(FALSE);
        if (drawn)
            view->PageImage();
        const QByteArray before = DrawingBytes(*doc);
        // Inside the frame, far from both curves: x = 4, y = -4.
        const QvGraph& g = graph->Engine();
        const CPoint empty =
            drawn ? CPoint(int(g.XToDevice(4)), int(g.YToDevice(-4))) : CPoint(3666, 3666);
        for (int click = 0; click < 2; ++click) {
            view->OnLButtonDown(Qt::NoModifier, empty);
            view->OnLButtonUp(Qt::NoModifier, empty);
        }
        EXPECT_EQ(doc->GetSelectedCount(), 1);
        EXPECT_TRUE(DrawingBytes(*doc) == before);
        EXPECT_EQ(graph->GraphData()->m_data.functions[0].expression, QStringLiteral("x^2-1"));
        EXPECT_FALSE(doc->UndoManager().CanUndo());
        EXPECT_FALSE(doc->IsModified());
        if (!drawn)
            continue;

        // The minimum of x^2 - 1 at (0, -1).
        const QByteArray record = RecordBytes(*graph->GraphData());
        QvGraphData expected(graph->GraphData()->m_data);
        const CPoint minimum(int(g.XToDevice(0)), int(g.YToDevice(-1)));
        view->OnLButtonDown(Qt::NoModifier, minimum);
        view->OnLButtonUp(Qt::NoModifier, minimum);
        const QvGraphData& d = graph->GraphData()->m_data;
        ASSERT_GE(d.functions[0].selectedPoint, 0);
        EXPECT_EQ(d.calcShown, 1);
        // Put the pick back and nothing else differs.
        QvEditDataFunction unpicked;
        unpicked.CopyFrom(*graph->GraphData());
        unpicked.m_data.functions[0].selectedPoint = expected.functions[0].selectedPoint;
        unpicked.m_data.calcShown = expected.calcShown;
        EXPECT_EQ(RecordBytes(unpicked), record);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->UndoManager().CanUndo(), 1);
        doc->OnEditUndo();
        EXPECT_EQ(RecordBytes(*graph->GraphData()), record);
        EXPECT_FALSE(doc->UndoManager().CanUndo());
    }
}

// The graph of an older drawing draws what a graph made now draws with the
// same functions typed, the same range and steps, degrees and the grid.
// The fonts and axis names are the older record's own.
TEST_F(FigGraphTest, OlderGraphDrawsAsANewOne) {
    Lumbrel2App app;
    Lumbrel2Doc doc;
    MessageRecorder recorder;
    ASSERT_TRUE(
        doc.OnOpenDocument(QStringLiteral(LUMBREL_SOURCE_DIR "/tests/fuzz/older/seed-graph.kw2")));
    ASSERT_EQ(doc.GetFigureCount(), 1);
    auto* older = dynamic_cast<QvFigGraph*>(doc.GetFigure(0));
    ASSERT_TRUE(older);
    const QvPointArray& p = older->DisplayPoints();
    auto made = Dragged<QvFigGraph>(QvPoint(std::min(p[0].x, p[2].x), std::max(p[0].y, p[2].y)),
                                    QvPoint(std::max(p[0].x, p[2].x), std::min(p[0].y, p[2].y)));
    ASSERT_TRUE(made);
    QvGraphData& d = made->GraphData()->m_data;
    const QvGraphData& o = older->GraphData()->m_data;
    SetUp(d, {});
    // As a user types them: function names are read in small letters.
    const char* typed[] = {"y=x^2", "y=1/x", "r=2sin(3q)"};
    for (int i = 0; i < 3; ++i) {
        QvFunctionStr text;
        text.SetText(QString::fromLatin1(typed[i]), &TheEquationOptions());
        d.functions[i].caption = QString::fromLatin1(typed[i]);
        d.functions[i].expression = text.ToFunctionText();
    }
    d.xMaxShowS = QStringLiteral("10");
    d.yMaxShowS = QStringLiteral("8");
    d.xMinShowS = QStringLiteral("-10");
    d.yMinShowS = QStringLiteral("-8");
    d.xMajorS = d.yMajorS = QStringLiteral("2");
    d.xMinorS = QStringLiteral("1");
    d.yMinorS = QStringLiteral("0.5");
    d.AngleType = 0;
    d.ShowGrid = 1;
    d.xNotate = o.xNotate;
    d.yNotate = o.yNotate;
    d.AxisFont.Assign(o.AxisFont);
    d.NotateFont.Assign(o.NotateFont);
    d.ReportFont.Assign(o.ReportFont);
    const QImage now = Alone(*made);
    EXPECT_TRUE(Alone(*older) == now);
    // The new graph shows both branches of 1/x and the rose: near points
    // of each (off the grid lines) it differs from the same graph without
    // that function.
    const auto without = [&](std::initializer_list<int> dropped) {
        auto fewer = Dragged<QvFigGraph>(made->DisplayPoints()[0], made->DisplayPoints()[2]);
        fewer->GraphData()->CopyFrom(*made->GraphData());
        for (int i : dropped) {
            QvGraphDataFunction& f = fewer->GraphData()->m_data.functions[i];
            f.caption.clear();
            f.expression.clear();
            f.dirty = 1;
        }
        return Alone(*fewer);
    };
    const QImage noHyperbola = without({1});
    const QImage noRose = without({2});
    const QvGraph& g = made->Engine();
    const auto differs = [&](const QImage& other, double x, double y) {
        const int cx = int((g.XToDevice(x) - made->DisplayPoints()[0].x) * 300 / 2540);
        const int cy = int((made->DisplayPoints()[0].y - g.YToDevice(y)) * 300 / 2540);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (now.pixel(cx + dx, cy + dy) != other.pixel(cx + dx, cy + dy))
                    return true;
        return false;
    };
    EXPECT_TRUE(differs(noHyperbola, -2.5, -0.4)) << "1/x left of the y axis";
    EXPECT_TRUE(differs(noHyperbola, 2.5, 0.4)) << "1/x right of it";
    // r = 2 sin 3q at q = 30 degrees, the tip of a petal, and at 150.
    EXPECT_TRUE(differs(noRose, 2 * std::cos(M_PI / 6), 2 * std::sin(M_PI / 6))) << "the rose";
    EXPECT_TRUE(differs(noRose, 2 * std::cos(5 * M_PI / 6), 2 * std::sin(5 * M_PI / 6)))
        << "the rose's second petal";
}

// A graph read from an older drawing stays as it is drawn when clicked.
TEST_F(FigGraphTest, OlderGraphClicked) {
    Drawing drawing;
    auto& doc = drawing.doc;
    auto& view = drawing.view;
    MessageRecorder recorder;
    ASSERT_TRUE(
        doc->OnOpenDocument(QStringLiteral(LUMBREL_SOURCE_DIR "/tests/fuzz/older/seed-graph.kw2")));
    ASSERT_EQ(doc->GetFigureCount(), 1);
    auto* graph = dynamic_cast<QvFigGraph*>(doc->GetFigure(0));
    ASSERT_TRUE(graph);
    ASSERT_TRUE(doc->OnCmdMsg(ID_DRAW_SELECT));
    doc->AddToSelection(graph);
    const QImage page = view->PageImage();
    const QByteArray before = DrawingBytes(*doc);
    const QvGRRect frame(graph->DisplayPoints()[0], graph->DisplayPoints()[1],
                         graph->DisplayPoints()[2], graph->DisplayPoints()[3]);
    // A point of the frame off every curve: the middle of its left part.
    const QvPoint inside = frame.FrameToDocument(QvPoint(150, 700));
    const CPoint at(int(inside.x), int(inside.y));
    view->OnLButtonDown(Qt::NoModifier, at);
    view->OnLButtonUp(Qt::NoModifier, at);
    EXPECT_TRUE(DrawingBytes(*doc) == before);
    EXPECT_TRUE(view->PageImage() == page);
    EXPECT_FALSE(doc->UndoManager().CanUndo());
}

// Whatever the Graph Properties dialog applies, the picked intersection goes,
// and a function whose samples are made again loses its picked point.
TEST_F(FigGraphTest, DialogEndsThePicks) {
    struct Case {
        const char* what;
        std::function<void(QvGraphData&)> change;
        bool remade; // the second function is sampled again
    };
    const Case cases[] = {
        {"the second function changed",
         [](QvGraphData& d) {
             d.functions[1].caption = d.functions[1].expression = QStringLiteral("X=Y^2-1");
         },
         true},
        {"nothing changed", [](QvGraphData&) {}, false},
        {"Show All Derivatives", [](QvGraphData& d) { d.forceMarks = 1; }, false},
        {"axes and style",
         [](QvGraphData& d) {
             d.xMaxShowS = QStringLiteral("6");
             d.functions[1].m_Color = RGB(0, 128, 0);
         },
         true},
    };
    // (1 + sqrt 17) / 2, by hand: x = x^2 - 4 on the line y = x, where the
    // two parabolas meet.
    const double meet = (1 + std::sqrt(17.0)) / 2;
    for (const bool intersection : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.what
                         << (intersection ? ", intersection picked" : ", turning point picked"));
            Drawing drawing;
            auto& doc = drawing.doc;
            auto& view = drawing.view;
            QvFigGraph* graph =
                Placed(*doc, QvPoint(500, 15500), QvPoint(15500, 500), {"Y=X^2-4", "X=Y^2-4"});
            ASSERT_TRUE(graph);
            doc->AddToSelection(graph);
            view->PageImage();
            const QvGraph& g = graph->Engine();
            const CPoint at = intersection ? CPoint(int(g.XToDevice(meet)), int(g.YToDevice(meet)))
                                           : CPoint(int(g.XToDevice(-4)), int(g.YToDevice(0)));
            view->OnLButtonDown(Qt::NoModifier, at);
            view->OnLButtonUp(Qt::NoModifier, at);
            const QvGraphData& d = graph->GraphData()->m_data;
            if (intersection) {
                ASSERT_NE(graph->Engine().data.intersection.state, 0);
                EXPECT_NEAR(graph->Engine().data.intersection.x, meet, 1e-5);
            } else {
                ASSERT_GE(d.functions[1].selectedPoint, 0);
            }

            QvFigGraph::PropertiesDialog::Scope scope([&](QvGraphDialogValues& v) {
                c.change(v.settings);
                v.endCode = GraphDialogOk;
                return true;
            });
            view->OnRButtonUp(Qt::NoModifier, CPoint(8000, 8000));
            EXPECT_EQ(d.intersection.state, 0);
            const bool kept = !intersection && !c.remade;
            EXPECT_EQ(d.functions[1].selectedPoint >= 0, kept);
            if (kept)
                continue;
            // Drawn, it shows what a graph that never had a pick shows.
            Paper paper;
            paper.Draw(*graph);
            const QImage shown = paper.image;
            auto reference = Dragged<QvFigGraph>(QvPoint(500, 15500), QvPoint(15500, 500));
            reference->GraphData()->CopyFrom(*graph->GraphData());
            QvGraphData& r = reference->GraphData()->m_data;
            r.intersection = QvIntersectionRecord();
            for (QvGraphDataFunction& f : r.functions) {
                f.dirty = 1;
                f.selectedPoint = -1;
            }
            paper.Draw(*reference);
            EXPECT_TRUE(shown == paper.image);
        }
}

// A click with the select tool on the one selected graph picks there; the
// pick stays in the record.
TEST_F(FigGraphTest, ClickOnTheSelectedGraphPicksAPoint) {
    Drawing drawing;
    auto& doc = drawing.doc;
    auto& view = drawing.view;
    QvFigGraph* graph = Placed(*doc, QvPoint(1000, 25000), QvPoint(15000, 11000), {"Y=X^2-2X"});
    ASSERT_TRUE(graph);
    view->PageImage(); // drawn once, as the window would be
    const QvGraph& g = graph->Engine();
    const CPoint minimum(int(g.XToDevice(1)), int(g.YToDevice(-1)));
    view->OnLButtonDown(Qt::NoModifier, minimum);
    view->OnLButtonUp(Qt::NoModifier, minimum);
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    const QvGraphDataFunction& f = graph->GraphData()->m_data.functions[0];
    ASSERT_GE(f.selectedPoint, 0);
    EXPECT_EQ(graph->Engine().functionObjects[0].analysedPoints[f.selectedPoint].kind, 8);
    EXPECT_EQ(graph->GraphData()->m_data.calcShown, 1);
}

// The texts a figure draws, in drawing order, joined.
QString DrawnTexts(QvFigure& f) {
    RecordingDevice device(2000, 2000, 300);
    {
        CDC dc(&device);
        dc.SetMapMode(MM_HIMETRIC);
        f.Draw(&dc, QvDrawMode::Normal);
    }
    QString texts;
    for (const DrawnItem& item : device.Items())
        if (item.kind == DrawnItem::Text)
            texts += item.text;
    return texts;
}

// A click on the graph far from every curve takes away the pick shown, an
// intersection or a function's point: drawn, the graph shows what one
// never picked shows, and one undo brings the pick back.  Where x = x^2 - 4
// (by hand: (1 + sqrt 17) / 2) the parabolas y = x^2 - 4 and x = y^2 - 4
// meet; the second turns at (-4, 0); (-4, 4) is far from both (their
// other coordinates there are 12).
TEST_F(FigGraphTest, AClickFarFromTheCurvesTakesThePickAway) {
    const double meet = (1 + std::sqrt(17.0)) / 2;
    for (const bool intersection : {true, false}) {
        SCOPED_TRACE(intersection ? "intersection picked" : "turning point picked");
        Drawing drawing;
        auto& doc = drawing.doc;
        auto& view = drawing.view;
        const QvPoint from(500, 15500), to(15500, 500);
        QvFigGraph* graph = Placed(*doc, from, to, {"Y=X^2-4", "X=Y^2-4"});
        ASSERT_TRUE(graph);
        doc->AddToSelection(graph);
        view->PageImage();
        const QvGraph& g = graph->Engine();
        const auto click = [&](double x, double y) {
            const CPoint at(int(g.XToDevice(x)), int(g.YToDevice(y)));
            view->OnLButtonDown(Qt::NoModifier, at);
            view->OnLButtonUp(Qt::NoModifier, at);
        };
        if (intersection)
            click(meet, meet);
        else
            click(-4, 0);
        const QvGraphData& d = graph->GraphData()->m_data;
        if (intersection) {
            ASSERT_NE(d.intersection.state, 0);
        } else {
            ASSERT_GE(d.functions[1].selectedPoint, 0);
        }
        auto never = Dragged<QvFigGraph>(from, to);
        SetUp(never->GraphData()->m_data, {"Y=X^2-4", "X=Y^2-4"});
        const QString unpicked = DrawnTexts(*never);
        ASSERT_NE(DrawnTexts(*graph), unpicked);
        const QByteArray picked = RecordBytes(*graph->GraphData());
        doc->UndoManager().Clear();

        click(-4, 4);
        click(-4, 4);
        EXPECT_EQ(d.intersection.state, 0);
        for (const QvGraphDataFunction& f : d.functions)
            EXPECT_EQ(f.selectedPoint, -1);
        EXPECT_EQ(DrawnTexts(*graph), unpicked);
        Paper paper;
        paper.Draw(*graph);
        const QImage shown = paper.image;
        paper.Draw(*never);
        EXPECT_TRUE(shown == paper.image);

        EXPECT_TRUE(doc->UndoManager().CanUndo());
        if (!doc->UndoManager().CanUndo())
            continue;
        doc->OnEditUndo();
        EXPECT_EQ(RecordBytes(*graph->GraphData()), picked);
        EXPECT_FALSE(doc->UndoManager().CanUndo());
    }
}

// A graph that once showed an integral over -2..2 and then had a point
// picked shows the pick again once its drawing is saved and reopened, not
// the integral's report; an integral calculated after the pick comes back
// as the integral.  Saved again, the file is the same.
TEST_F(FigGraphTest, PickOverAnIntegralComesBackWithTheFile) {
    struct Case {
        const char* what;
        double x, y; // where the click falls
        bool intersection;
        bool integralLast; // the integral calculated again after the pick
    };
    const Case cases[] = {
        // x^3 - 3x by hand: 3x^2 - 3 = 0 at x = -1, where y = -1 + 3 = 2.
        {"the maximum", -1, 2, false, false},
        // x^3 - 3x = x where x(x^2 - 4) = 0, at x = 2.
        {"the intersection with y = x", 2, 2, true, false},
        {"the maximum, then the integral", -1, 2, false, true},
        {"the intersection, then the integral", 2, 2, true, true},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString first = dir.filePath(QStringLiteral("first.kw2"));
        const QString second = dir.filePath(QStringLiteral("second.kw2"));
        QString shown;
        {
            Drawing drawing;
            auto& doc = drawing.doc;
            auto& view = drawing.view;
            QvFigGraph* graph =
                Placed(*doc, QvPoint(1000, 25000), QvPoint(15000, 11000), {"Y=X^3-3X", "Y=X"});
            ASSERT_TRUE(graph);
            QvGraphData& d = graph->GraphData()->m_data;
            const auto integral = [&] {
                QvGraphData dialog(d);
                dialog.integral = {QStringLiteral("-2"),      QStringLiteral("2"), 0, -1, 1,
                                   QStringLiteral("Integral")};
                QvApplyGraphDialog(d, dialog, GraphDialogIntegral);
            };
            integral();
            view->PageImage();
            ASSERT_TRUE(DrawnTexts(*graph).contains(QStringLiteral("Area")));

            const QvGraph& g = graph->Engine();
            const CPoint at(int(g.XToDevice(c.x)), int(g.YToDevice(c.y)));
            view->OnLButtonDown(Qt::NoModifier, at);
            view->OnLButtonUp(Qt::NoModifier, at);
            if (c.intersection) {
                ASSERT_EQ(d.intersection.state, 9);
                EXPECT_NEAR(d.intersection.x, 2, 1e-6);
                EXPECT_NEAR(d.intersection.y, 2, 1e-6);
            } else {
                const int picked = d.functions[0].selectedPoint;
                ASSERT_GE(picked, 0);
                const QvAnalysedPoint& p = g.functionObjects[0].analysedPoints[picked];
                EXPECT_NEAR(p.x, -1, 1e-6);
                EXPECT_NEAR(p.y, 2, 1e-6);
            }
            if (c.integralLast)
                integral();
            shown = DrawnTexts(*graph);
            const QString pick = c.intersection ? QStringLiteral("Point of Intersection")
                                                : QStringLiteral("Local Maximum");
            EXPECT_EQ(shown.contains(pick), !c.integralLast);
            EXPECT_EQ(shown.contains(QStringLiteral("Area")), c.integralLast);
            ASSERT_TRUE(doc->OnSaveDocument(first));
        }

        Drawing drawing;
        MessageRecorder recorder;
        ASSERT_TRUE(drawing.doc->OnOpenDocument(first));
        EXPECT_TRUE(recorder.messages.empty());
        ASSERT_EQ(drawing.doc->GetFigureCount(), 1);
        auto* graph = dynamic_cast<QvFigGraph*>(drawing.doc->GetFigure(0));
        ASSERT_TRUE(graph);
        drawing.view->PageImage();
        EXPECT_EQ(DrawnTexts(*graph).toStdString(), shown.toStdString());
        ASSERT_TRUE(drawing.doc->OnSaveDocument(second));
        QFile a(first), b(second);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
    }
}

// A drawing holding function texts too long for their graph says so once
// when it is opened, naming the functions, and keeps the texts: saved
// again, the file is the same.  A drawing without one opens silently.
TEST_F(FigGraphTest, FunctionsTooLongAreNamedOnceWhenOpened) {
    const QString tooLong = QStringLiteral("Y=X") + QStringLiteral("+X").repeated(60);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.kw2"));
    const QString second = dir.filePath(QStringLiteral("second.kw2"));
    {
        Drawing drawing;
        auto& doc = drawing.doc;
        // Function 3 of a graph on the page; functions 1 and 3 of a graph
        // in a group.
        QvFigGraph* loose =
            Placed(*doc, QvPoint(1000, 25000), QvPoint(9000, 17000), {"Y=X", "Y=2X"});
        QvFigGraph* grouped =
            Placed(*doc, QvPoint(10000, 25000), QvPoint(18000, 17000), {"", "Y=X^2"});
        ASSERT_TRUE(loose && grouped);
        loose->GraphData()->m_data.functions[2].expression = tooLong;
        for (int i : {0, 2})
            grouped->GraphData()->m_data.functions[i].expression = tooLong;
        Placed(*doc, QvPoint(1000, 15000), QvPoint(9000, 7000), {"Y=X"});
        doc->ClearSelection();
        doc->AddToSelection(grouped);
        doc->AddToSelection(doc->GetFigure(2));
        doc->OnEditGroup();
        ASSERT_EQ(doc->GetFigureCount(), 2);
        ASSERT_TRUE(doc->OnSaveDocument(first));
    }

    Drawing drawing;
    MessageRecorder recorder;
    ASSERT_TRUE(drawing.doc->OnOpenDocument(first));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text.toStdString(),
              QString(first + QStringLiteral("\nFunction 1 is too long for the graph and is not "
                                             "drawn. Please shorten it."
                                             "\nFunction 3 is too long for the graph and is not "
                                             "drawn. Please shorten it."))
                  .toStdString());
    auto* loose = dynamic_cast<QvFigGraph*>(drawing.doc->GetFigure(0));
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->GraphData()->m_data.functions[2].expression, tooLong);
    drawing.view->PageImage();
    EXPECT_TRUE(recorder.messages.size() == 1u) << "said once, not at each drawing";
    ASSERT_TRUE(drawing.doc->OnSaveDocument(second));
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    // Shortened, the drawing opens without a word.
    loose->GraphData()->m_data.functions[2].expression = QStringLiteral("Y=X+1");
    drawing.doc->TakeFigure(drawing.doc->GetFigure(1)); // the group
    ASSERT_TRUE(drawing.doc->OnSaveDocument(second));
    recorder.messages.clear();
    Drawing shortened;
    ASSERT_TRUE(shortened.doc->OnOpenDocument(second));
    EXPECT_TRUE(recorder.messages.empty());
}

} // namespace
