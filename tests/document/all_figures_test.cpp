// Every figure kind built so far, through the same paths: save and open,
// copy and paste, edits, delete and undo, snapping to its own points.  A new
// figure kind joins with one row in kFigureKinds.
#include "common/test_support.h"
#include "document/undo_manager.h"
#include "document_test_support.h"
#include "geometry/snap_kind.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "shell/lumbrel2_app.h"
#include "statgraphs/fig_stat.h"
#include "statistics/stat_test_support.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <cctype>
#include <vector>

namespace {

struct SnapProbe {
    QvPoint pointer;  // where the pointer is
    QvPoint expected; // the figure's own point it must land on
};

struct FigureKind {
    const char* name;
    // The figure's stored record as made here: its length and the start
    // of its SHA-1, so that a change to any kind's file format shows.
    const char* bytes;
    int toolId;
    std::vector<QvPoint> clicks;  // creation clicks, the last one completes
    std::vector<SnapProbe> snaps; // probed at drawing level 2, grid 500
    bool traced = false;          // the clicks are a trace: press, moves, release
    // Never complete by itself: the view ends it after the last click.
    bool endedByView = false;
    // A group: these figures, made by their clicks, grouped.
    struct Member {
        int toolId;
        std::vector<QvPoint> clicks;
    };
    std::vector<Member> members = {};
    // Figures the row's figure needs in the drawing first (tool and
    // clicks): an angle mark marks two.
    std::vector<std::pair<int, std::vector<QvPoint>>> before = {};
    // A defining point that holds no position and never moves.
    int placeholder = -1;
    // Sets what its clicks do not: a statistics graph's type and data.
    void (*prepare)(QvFigure&) = nullptr;
};

void PrintTo(const FigureKind& kind, std::ostream* os) {
    *os << kind.name;
}

// Points are kept off the 500 grid so that a snap to the grid never passes
// for a snap to the figure.
const std::vector<FigureKind> kFigureKinds = {
    {"line",
     "79:54ad0e601f66",
     ID_DRAW_LINE,
     {QvPoint(1130, 1170), QvPoint(6130, 4170)},
     {{QvPoint(1180, 1140), QvPoint(1130, 1170)},   // end
      {QvPoint(3650, 2690), QvPoint(3630, 2670)}}}, // mid point
    {"arrow line", "84:85696eb6787b", ID_DRAW_ARROW_LINE, {QvPoint(1130, 1170), QvPoint(6130, 4170)}, {}},
    {"circle in a square",
     "115:8bbe736e3601",
     ID_DRAW_CIRCLE_4C,
     {QvPoint(4130, 4170), QvPoint(6130, 2170)},
     {{QvPoint(5110, 3150), QvPoint(5130, 3170)}}}, // centre
    {"circle: centre and point",
     "85:0aaf760c145c",
     ID_DRAW_CIRCLE_CR,
     {QvPoint(8130, 8170), QvPoint(9130, 8170)},
     {{QvPoint(8150, 8150), QvPoint(8130, 8170)}}},
    {"circle: diameter",
     "84:198ef64d38a8",
     ID_DRAW_CIRCLE_D,
     {QvPoint(1130, 1170), QvPoint(3130, 1170)},
     {{QvPoint(2110, 1190), QvPoint(2130, 1170)}}},
    {"circle: three points",
     "101:2429ac7fa52c",
     ID_DRAW_CIRCLE_3P,
     {QvPoint(1130, 1170), QvPoint(3130, 1170), QvPoint(2130, 2170)},
     {{QvPoint(2110, 1190), QvPoint(2130, 1170)}}},
    {"Bezier curve",
     "147:f4d71f7b8130",
     ID_DRAW_BEZIER,
     {QvPoint(1130, 1170), QvPoint(6130, 1170), QvPoint(2130, 3170), QvPoint(5130, 3170)},
     {{QvPoint(1150, 1150), QvPoint(1130, 1170)},   // start
      {QvPoint(6110, 1190), QvPoint(6130, 1170)}}}, // end
    {"smooth line",
     "167:6975b85be347",
     ID_DRAW_SMOOTH_LINE,
     {QvPoint(1130, 1170), QvPoint(2130, 1670), QvPoint(3130, 1170), QvPoint(4130, 1670)},
     {{QvPoint(1150, 1150), QvPoint(1130, 1170)}, {QvPoint(4110, 1690), QvPoint(4130, 1670)}},
     true},
    {"triangle",
     "320:506c739b4ddd",
     ID_DRAW_TRIANGLE,
     {QvPoint(1130, 1170), QvPoint(4130, 1170), QvPoint(1130, 5170)},
     {{QvPoint(4110, 1190), QvPoint(4130, 1170)},   // vertex B
      {QvPoint(2650, 3190), QvPoint(2630, 3170)}}}, // middle of BC
    {"ellipse: four corners",
     "118:2ac7893e3f3c",
     ID_DRAW_ELLIPSE_4C,
     {QvPoint(1130, 1170), QvPoint(5130, 3170)},
     {{QvPoint(3110, 2190), QvPoint(3130, 2170)},   // centre
      {QvPoint(5110, 2150), QvPoint(5130, 2170)}}}, // end of axis
    {"ellipse: axis and point",
     "102:4139b9389d92",
     ID_DRAW_ELLIPSE_AP,
     {QvPoint(1130, 1170), QvPoint(5130, 1170), QvPoint(3130, 2170)},
     {{QvPoint(3150, 1190), QvPoint(3130, 1170)}}},
    {"ellipse: foci and point",
     "102:f07d98f67ebd",
     ID_DRAW_ELLIPSE_FP,
     {QvPoint(1130, 1170), QvPoint(2330, 1170), QvPoint(1730, 1970)},
     {{QvPoint(1150, 1190), QvPoint(1130, 1170)}}}, // focus
    {"ellipse: four points",
     "118:913befa66abf",
     ID_DRAW_ELLIPSE_4P,
     {QvPoint(1130, 1170), QvPoint(5130, 1170), QvPoint(3130, 670), QvPoint(3130, 1670)},
     {{QvPoint(3110, 1150), QvPoint(3130, 1170)}}},
    {"arc: centre and two points",
     "127:2cba075280a1",
     ID_DRAW_ARC_C2P,
     {QvPoint(3130, 3170), QvPoint(5130, 3170), QvPoint(3130, 5170)},
     {{QvPoint(3150, 3150), QvPoint(3130, 3170)},                   // centre
      {QvPoint(4542, 4588), QvPoint(4544.2135624, 4584.2135624)}}}, // mid point of arc
    {"arc: three points",
     "126:24eaf30d06b2",
     ID_DRAW_ARC_3P,
     {QvPoint(1130, 1170), QvPoint(5130, 1170), QvPoint(3130, 3170)},
     {{QvPoint(3150, 1190), QvPoint(3130, 1170)}, {QvPoint(5110, 1190), QvPoint(5130, 1170)}}},
    // Its ends lie at fractions of the box's sides: this height keeps them
    // exact through a move and back, which the undo compares by the byte.
    {"arc in a box",
     "174:b69351152907",
     ID_DRAW_ARC_4P,
     {QvPoint(1130, 1170), QvPoint(5130, 2180)},
     {{QvPoint(3150, 1690), QvPoint(3130, 1675)}}},
    {"rectangle",
     "112:841d65e26861",
     ID_DRAW_RECTANGLE,
     {QvPoint(1130, 1170), QvPoint(6130, 4170)},
     {{QvPoint(6150, 4150), QvPoint(6130, 4170)},   // corner
      {QvPoint(3650, 1190), QvPoint(3630, 1170)},   // mid point of an edge
      {QvPoint(2730, 1190), QvPoint(2730, 1170)}}}, // on an edge
    {"point",
     "66:c2c790a21f95",
     ID_DRAW_POINT,
     {QvPoint(2130, 2170)},
     {{QvPoint(2150, 2150), QvPoint(2130, 2170)}}},
    // Its lattice: 2 mm minor lines from the bottom-left corner.
    {"graph paper",
     "190:4a063219d7a4",
     ID_DRAW_GRID_DOT,
     {QvPoint(1130, 4170), QvPoint(6130, 1170)},
     {{QvPoint(1340, 1390), QvPoint(1330, 1370)}, {QvPoint(6110, 4150), QvPoint(6130, 4170)}}},
    {"polygon",
     "126:e48ce2435a3e",
     ID_DRAW_POLYGON,
     {QvPoint(1130, 1170), QvPoint(6130, 1170), QvPoint(6130, 4170), QvPoint(3630, 6170),
      QvPoint(1130, 4170)},
     {{QvPoint(3630, 6190), QvPoint(3630, 6170)},  // vertex
      {QvPoint(3650, 1190), QvPoint(3630, 1170)},  // mid point of an edge
      {QvPoint(2730, 1190), QvPoint(2730, 1170)}}, // on an edge
     false,
     true},
    {"normal curve",
     "150:fefcfce2b048",
     ID_DRAW_NORMAL_CURVE,
     {QvPoint(1130, 4170), QvPoint(11130, 1170)},
     {{QvPoint(11110, 1190), QvPoint(11130, 1170)}}}, // corner
    // Diagrams of many parts offer no special points below the unlimited
    // level.
    {"two circle Venn diagram", "15513:eff34c9b7eba", ID_DRAW_VENN2, {QvPoint(1130, 6170), QvPoint(7130, 1170)}, {}},
    {"three circle Venn diagram",
     "24273:70aee15457eb",
     ID_DRAW_VENN3,
     {QvPoint(1130, 7170), QvPoint(7130, 1170)},
     {}},
    {"gallery figure", "120:2ad5e1728af6", ID_DRAW_GALLERY_FIGURE, {QvPoint(1130, 1170), QvPoint(6130, 4170)}, {}},
    // Boxes of text offer the snap search nothing of their own.
    {"text box", "171:fb409c8aab05", ID_DRAW_TEXT, {QvPoint(1130, 4170), QvPoint(6130, 1170)}, {}},
    {"equation box", "171:bac19e9b891d", ID_DRAW_EQUATION, {QvPoint(1130, 4170), QvPoint(6130, 1170)}, {}},
    {"rounded rectangle",
     "134:48768608f5cd",
     ID_DRAW_ROUND_RECT,
     {QvPoint(1130, 1170), QvPoint(6130, 4170)},
     {{QvPoint(3650, 1190), QvPoint(3630, 1170)},   // mid point of a side
      {QvPoint(2630, 1195), QvPoint(2630, 1170)}}}, // where a corner starts
    {"group",
     "433:4f3ce7357fbf",
     ID_TOOL_GROUP,
     {},
     {{QvPoint(1150, 1150), QvPoint(1130, 1170)},  // a member's corner
      {QvPoint(6150, 2190), QvPoint(6130, 2170)}}, // a member's centre
     false,
     false,
     {{ID_DRAW_RECTANGLE, {QvPoint(1130, 1170), QvPoint(4130, 3170)}},
      {ID_DRAW_CIRCLE_CR, {QvPoint(6130, 2170), QvPoint(7130, 2170)}},
      {ID_DRAW_ARC_3P, {QvPoint(1130, 5170), QvPoint(5130, 5170), QvPoint(3130, 6170)}}}},
    // The clicks are on the two lines; the snap search names them.
    {"angle mark",
     "357:568e54894bd3",
     ID_DRAW_ANGLE_MARK,
     {QvPoint(5130, 2190), QvPoint(4150, 4170)},
     {{QvPoint(2590, 2340), QvPoint(2573.4621756, 2353.6880476)}}, // label point
     false,
     false,
     {},
     {{ID_DRAW_LINE, {QvPoint(2130, 2170), QvPoint(8130, 2170)}},
      {ID_DRAW_LINE, {QvPoint(2130, 2170), QvPoint(5130, 5170)}}},
     2},
    {"function graph", "1776:c48cbeeded9a", ID_DRAW_GRAPH, {QvPoint(1130, 9170), QvPoint(9130, 1170)}, {}},
    {"number line", "1046:cdd2652be0b9", ID_DRAW_NUMBER_LINE, {QvPoint(1130, 3170), QvPoint(12130, 1170)}, {}},
};

// The statistics graph in each of its types, over one column of data.
template <int Type> void StatGraphOfType(QvFigure& f) {
    QvStatData& data = dynamic_cast<QvFigStat&>(f).StatData()->m_data;
    data.properties.GraphType = Type;
    data.columns[0].name = QStringLiteral("Height");
    FillValues(data.columns[0], {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5});
    FillValues(data.columns[1], {2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4});
}

FigureKind StatRow(const char* name, const char* bytes, void (*prepare)(QvFigure&)) {
    FigureKind row{
        name, bytes, ID_DRAW_STAT_GRAPH, {QvPoint(1130, 9170), QvPoint(11130, 1170)}, {}};
    row.prepare = prepare;
    return row;
}

std::vector<FigureKind> AllKinds() {
    using D = QvStatGraphDispatcher;
    std::vector<FigureKind> kinds = kFigureKinds;
    for (const FigureKind& row : {
             StatRow("bar graph", "10822:6219b905b276", StatGraphOfType<D::Bar>),
             StatRow("box plot", "10822:e9c680cf23f5", StatGraphOfType<D::Box>),
             StatRow("pie graph", "10822:464eb3cb8acc", StatGraphOfType<D::Pie>),
             StatRow("line graph", "10822:9d0ce6302634", StatGraphOfType<D::Line>),
             StatRow("scatter graph", "10822:69b272ed1965", StatGraphOfType<D::Scatter>),
             StatRow("dot plot", "10822:8e309e862af1", StatGraphOfType<D::Dot>),
             StatRow("stem and leaf plot", "10822:59247dfdd005", StatGraphOfType<D::StemLeaf>),
             StatRow("histogram", "10822:6b239144ac9b", StatGraphOfType<D::Histo>),
             StatRow("cumulative frequency graph", "10822:aab987edafbd", StatGraphOfType<D::Cum>),
             StatRow("column graph", "10822:2d7ee246c259", StatGraphOfType<D::Column>),
             StatRow("frequency polygon", "10822:3c345cff39cf", StatGraphOfType<D::Freq>),
             StatRow("residual graph", "10822:0314ddf5100c", StatGraphOfType<D::Residual>),
             StatRow("pictogram", "10822:4ee01bf595ac", StatGraphOfType<D::Pictogram>),
         })
        kinds.push_back(row);
    return kinds;
}

QByteArray FigureBytes(const QvFigure* f) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    ar.WriteObject(f);
    return bytes;
}

QByteArray StoreDoc(Lumbrel2Doc& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    doc.Serialize(ar);
    return bytes;
}

void LoadDoc(Lumbrel2Doc& doc, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    doc.Serialize(ar);
}

int g_level = 2;

class AllFiguresTest : public DocumentTest, public ::testing::WithParamInterface<FigureKind> {
protected:
    void SetUp() override {
        // The settings as at start-up, whatever ran before in this process:
        // a rounded rectangle's radius and an angle mark's kind are theirs.
        m_previousReader = QvSetMADLevelReader([] { return g_level; });
        TheSettings() = QvSettings();
        TheSettings().Load();
        QvSetMADLevelReader([] { return g_level; });
        DocumentTest::SetUp();
        doc = std::make_unique<Lumbrel2Doc>();
        doc->Grid().SetSpacing(500);
        doc->Grid().SetIsometric(false);
    }
    void TearDown() override {
        doc.reset();
        QvSetMADLevelReader(m_previousReader);
    }

    // A figure made by its clicks as the view makes it: the snap search
    // runs at each point, which names the figure under it.
    QvFigure* Make() { return Make(GetParam().toolId, GetParam().clicks); }
    QvFigure* Make(int toolId, const std::vector<QvPoint>& clicks) {
        const FigureKind& kind = GetParam();
        std::unique_ptr<QvFigure> made = QvFigure::CreateForTool(toolId);
        QvFigure* f = made.get();
        const auto track = [&](QvPoint p) {
            doc->FindSnapPoint(int(p.x), int(p.y), g_level, f, 1, {});
            f->TrackCreatePoint(p, {});
        };
        EXPECT_NE(f, nullptr) << kind.name;
        if (!f)
            return nullptr;
        if (kind.traced && toolId == kind.toolId) {
            // As the view traces: the press, each move, the release.
            track(clicks.front());
            f->CreateClick();
            for (size_t i = 1; i < clicks.size(); ++i) {
                f->CreateClick();
                track(clicks[i]);
            }
            f->CreateClick();
            track(clicks.back());
            return made.release();
        }
        bool done = false;
        for (const QvPoint& p : clicks) {
            EXPECT_FALSE(done) << kind.name << ": completed before its last click";
            track(p);
            done = f->CreateClick();
        }
        if (kind.endedByView && toolId == kind.toolId) {
            EXPECT_FALSE(done) << kind.name;
            // The point under the pointer goes, as when the view ends it.
            f->SetClickCount(f->GetClickCount() - 1);
            f->SetPointCount(f->GetPointCount() - 1);
            f->BuildFromPoints();
            done = true;
        }
        EXPECT_TRUE(done) << kind.name;
        return made.release();
    }
    // The figures the row needs, then its own, which is returned.
    QvFigure* Add() {
        const FigureKind& kind = GetParam();
        if (!kind.members.empty()) {
            // As the user groups: the members drawn first, then grouped.
            doc->ClearSelection();
            for (const FigureKind::Member& m : kind.members) {
                std::unique_ptr<QvFigure> made = QvFigure::CreateForTool(m.toolId);
                QvFigure* member = made.get();
                for (const QvPoint& p : m.clicks) {
                    member->TrackCreatePoint(p, {});
                    member->CreateClick();
                }
                doc->AddFigure(made.release());
                doc->AddToSelection(member);
            }
            doc->GroupSelection();
            EXPECT_EQ(doc->GetFigureCount(), 1);
            prior = 0;
            return doc->GetFirstSelected();
        }
        for (const auto& [tool, clicks] : GetParam().before)
            doc->AddFigure(Make(tool, clicks));
        prior = doc->GetFigureCount();
        QvFigure* f = Make();
        if (f && GetParam().prepare)
            GetParam().prepare(*f);
        if (f)
            doc->AddFigure(f);
        return f;
    }
    void Select(QvFigure* f) {
        doc->ClearSelection();
        doc->AddToSelection(f);
        doc->EndSelectionChange(nullptr);
    }
    // The row's figure with the figures it needs.
    void SelectAll() { doc->SelectAll(); }

    TempProfile profile;
    Lumbrel2App app;
    std::unique_ptr<Lumbrel2Doc> doc;
    int prior = 0; // figures added before the row's own
    QvMADLevelReader m_previousReader = nullptr;
};

TEST_P(AllFiguresTest, SavesAndOpensBackEqual) {
    QvFigure* f = Add();
    ASSERT_TRUE(f);
    f->SetLineColour(RGB(200, 10, 20));
    f->SetFillColour(RGB(0, 128, 255));
    QByteArray stored = StoreDoc(*doc);

    Lumbrel2Doc loaded;
    LoadDoc(loaded, stored);
    ASSERT_EQ(loaded.GetFigureCount(), prior + 1);
    QvFigure* back = loaded.GetFigure(prior);
    EXPECT_EQ(back->GetToolId(), f->GetToolId());
    EXPECT_STREQ(back->GetRuntimeClass()->m_lpszClassName, f->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(FigureBytes(back), FigureBytes(f));
    EXPECT_EQ(back->GetBoundRect(), f->GetBoundRect());
    EXPECT_EQ(back->GetDescription(), f->GetDescription());
    // And it writes what it was read from.
    EXPECT_EQ(StoreDoc(loaded), StoreDoc(*doc));
}

TEST_P(AllFiguresTest, CopiesPastesAndUndoes) {
    QvFigure* f = Add();
    ASSERT_TRUE(f);
    SelectAll();
    doc->OnEditCopy();
    doc->OnEditPaste();
    ASSERT_EQ(doc->GetFigureCount(), 2 * (prior + 1));
    QvFigure* pasted = doc->GetFigure(2 * prior + 1);
    // A figure placed from a gallery is copied as a plain group.
    EXPECT_STREQ(pasted->GetRuntimeClass()->m_lpszClassName,
                 GetParam().toolId == Lumbrel2Doc::GalleryFigureToolId
                     ? "QvFigGroup"
                     : f->GetRuntimeClass()->m_lpszClassName);
    ASSERT_EQ(pasted->GetPointCount(), f->GetPointCount());
    for (int i = 0; i < f->GetPointCount(); ++i)
        EXPECT_EQ(pasted->DefiningPoints()[i],
                  f->DefiningPoints()[i] +
                      (i == GetParam().placeholder ? QvVector() : QvVector(500, -500)));

    doc->OnEditUndo();
    EXPECT_EQ(doc->GetFigureCount(), prior + 1);
    doc->OnEditRedo();
    EXPECT_EQ(doc->GetFigureCount(), 2 * (prior + 1));
}

TEST_P(AllFiguresTest, EditsAndDeleteUndoBackToTheSameBytes) {
    QvFigure* f = Add();
    ASSERT_TRUE(f);
    doc->RebuildPointCaches();
    const QByteArray before = FigureBytes(f);
    const CRect bounds = f->GetBoundRect();

    SelectAll();
    doc->OffsetSelection(QvVector(1000, 2000));
    doc->RecordMove();
    doc->RebuildPointCaches();
    CRect moved = f->GetBoundRect();
    EXPECT_EQ(moved.left, bounds.left + 1000);
    EXPECT_EQ(moved.top, bounds.top + 2000);
    doc->OnEditUndo();
    EXPECT_EQ(FigureBytes(f), before);
    EXPECT_EQ(f->GetBoundRect(), bounds);

    // A grip drag, a reflection and a colour: undone to the same bytes,
    // redone to the same bytes again.
    Select(f);
    const QvPoint grip = f->DefiningPoints()[0] + QvVector(123.25, -77.5);
    doc->MoveHandleOfSelected(0, grip, CPoint(int(grip.x), int(grip.y)), {});
    doc->RecordResize();
    SelectAll();
    doc->OnCmdMsg(ID_EDIT_REFLECT_Y_EQUALS_X);
    SelectAll();
    doc->ApplyLineColour(RGB(10, 200, 30));
    const QByteArray after = FigureBytes(f);
    while (doc->UndoManager().CanUndo())
        doc->OnEditUndo();
    EXPECT_EQ(FigureBytes(f), before);
    while (doc->UndoManager().CanRedo())
        doc->OnEditRedo();
    EXPECT_EQ(FigureBytes(f), after);
    while (doc->UndoManager().CanUndo())
        doc->OnEditUndo();

    Select(f);
    doc->DeleteSelection();
    EXPECT_EQ(doc->GetFigureCount(), prior);
    doc->OnEditUndo();
    ASSERT_EQ(doc->GetFigureCount(), prior + 1);
    EXPECT_EQ(FigureBytes(doc->GetFigure(prior)), before);
}

// The record as stored is the one the table names: a change to a kind's
// Serialize that reads back what it writes still changes its file.
TEST_P(AllFiguresTest, StoresTheRecordTheTableNames) {
    QvFigure* f = Add();
    ASSERT_TRUE(f);
    const QByteArray bytes = FigureBytes(f);
    const QString stored =
        QStringLiteral("%1:%2")
            .arg(bytes.size())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12)));
    // A new row's cell is filled from the first run's message.
    if (!*GetParam().bytes)
        GTEST_SKIP() << GetParam().name << ": \"" << stored.toStdString() << "\"";
    EXPECT_EQ(stored.toStdString(), GetParam().bytes);
}

TEST_P(AllFiguresTest, SnapsToItsOwnPoints) {
    Add();
    doc->RebuildPointCaches();
    for (const SnapProbe& probe : GetParam().snaps) {
        QvPoint p =
            doc->FindSnapPoint(int(probe.pointer.x), int(probe.pointer.y), 2, nullptr, 1, {}).point;
        EXPECT_NEAR(p.x, probe.expected.x, 1e-6) << GetParam().name;
        EXPECT_NEAR(p.y, probe.expected.y, 1e-6) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AllFiguresTest, ::testing::ValuesIn(AllKinds()),
                         [](const ::testing::TestParamInfo<FigureKind>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
