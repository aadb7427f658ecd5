// A user draws a histogram, gives it a title and a fixed y maximum in the
// "Graph Options" sheet; undo and redo take it back and forward, and the
// saved drawing opens with the same options and the same picture.
#include "app_test_support.h"
#include "common/start_program.h"
#include "common/test_support.h"
#include "dialogs/stat_data_grid.h"
#include "dialogs/stat_graph_dlg.h"
#include "dialogs/stat_graph_options_dlg.h"
#include "dialogs/stat_graph_type_pages.h"
#include "platform/archive.h"
#include "platform/command_ids.h"
#include "platform/dialog.h"
#include "settings/settings.h"
#include "statgraphs/drawers/stat_graph_histo.h"
#include "statgraphs/fig_stat.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Writes the record through a storing CArchive into a byte array, so two states of a record can be
// compared byte for byte; the tests compare these bytes before and after the dialogs, after Undo
// and Redo, and after reopening. The archive is closed before the bytes are returned.
QByteArray RecordBytes(CObject& record) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    record.Serialize(ar);
    ar.Close();
    return bytes;
}

// The page as drawn, without the selection's handles.
QImage Page(Lumbrel2Doc* doc, Lumbrel2View* view) {
    // Clearing the selection keeps the grips out of the picture, and processing events lets the
    // repaint happen before the grab. The copy detaches the result from later repaints.
    doc->ClearSelection();
    view->Canvas()->update();
    QCoreApplication::processEvents();
    return view->PageImage().copy();
}

// findText gives -1 for a missing entry, and the assertion then returns early. setCurrentIndex
// alone does not emit activated, so the signal is emitted here so that the dialog reacts as it
// would to a user's choice.
void Pick(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Draws a graph and, in its properties dialog, types the ten values into
// column A and chooses "Histogram" with no second column.
QvFigStat* DrawHistogramOfTen(CMainFrame* frame, Lumbrel2Doc* doc, Lumbrel2View* view,
                              QRect& frameBox) {
    // EXPECT rather than ASSERT, because ASSERT only works in functions returning void; a figure
    // that is not a stat graph returns nullptr, and the caller asserts on that.
    PickTool(frame, ID_DRAW_STAT_GRAPH);
    DragOnPage(view, QvPoint(4000, 26000), QvPoint(16000, 18000));
    EXPECT_EQ(doc->GetFigureCount(), 1);
    auto* graph = dynamic_cast<QvFigStat*>(doc->GetFigure(0));
    if (!graph)
        return nullptr;
    // With the select tool, the right-click below opens the graph's properties instead of starting
    // another drawing.
    PickTool(frame, ID_DRAW_SELECT);

    bool opened = false;
    // The handler captures opened by reference, so it must be cleared before this function
    // returns; the call with an empty handler does that.
    SetModalDialogHandler([&](CDialog& dialog) {
        auto* dlg = dynamic_cast<CStatGraphDlg*>(&dialog);
        ASSERT_TRUE(dlg);
        opened = true;
        dlg->show();
        QApplication::setActiveWindow(dlg);
        CStatDataGrid* grid = dlg->m_grid;
        grid->setFocus();
        grid->SetCurrentCell(0, 0);
        for (const char* value : {"2", "3", "3", "5", "7", "8", "8", "8", "12", "15"}) {
            // The first key opens the cell's editor, the rest go into it.
            const QString text = QString::fromLatin1(value);
            QTest::keyClicks(grid, text.left(1));
            ASSERT_TRUE(grid->IsEditing());
            QTest::keyClicks(grid->CellEditor(), text.mid(1));
            QTest::keyClick(grid->CellEditor(), Qt::Key_Return);
        }
        // The test that calls this checks that "Histogram" is stored as GraphType 8 and that
        // "None" leaves dc[1] at -1.
        Pick(dlg->m_comboGraphType, QStringLiteral("Histogram"));
        Pick(dlg->m_comboData2, QStringLiteral("None"));
        dlg->m_buttonOK->click();
    });
    // frameBox is passed back in canvas pixels. normalized() gives a positive width and height
    // whichever way the conversion orders the corners, so center() is inside the frame.
    frameBox = view->LogicalToCanvas(CRect(4000, 26000, 16000, 18000)).normalized();
    QTest::mouseClick(view->Canvas(), Qt::RightButton, Qt::NoModifier, frameBox.center());
    // Cleared so that no later dialog reaches the lambda, whose captured locals end with this
    // call.
    SetModalDialogHandler({});
    EXPECT_TRUE(opened);
    return graph;
}

TEST(StatGraphOptionsEndToEnd, TitleAndFixedYMaximumUndoRedoSaveAndReopen) {
    TempProfile profile;
    AnsweringApp app;
    ASSERT_TRUE(StartProgram(app, QString()));
    TheSettings().m_MADLevel.SetValue(0);
    CMainFrame* frame = app.GetMainFrame();
    Lumbrel2Doc* doc = ActiveDoc(app);
    Lumbrel2View* view = ActiveView(app);
    ASSERT_TRUE(doc && view);
    QCoreApplication::processEvents();

    QRect frameBox;
    QvFigStat* graph = DrawHistogramOfTen(frame, doc, view, frameBox);
    ASSERT_TRUE(graph);
    // A reference into the figure's record: the checks after Undo read through it, so they hold
    // only while Undo changes this same record and does not replace the figure.
    QvStatProperties& options = graph->StatData()->m_data.properties;
    EXPECT_EQ(options.GraphType, 8);
    EXPECT_EQ(options.dc[1], -1);
    const double typed[] = {2, 3, 3, 5, 7, 8, 8, 8, 12, 15};
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(graph->StatData()->m_data.columns[0].Cell(size_t(r)).value, typed[r]) << r;
    // Baselines that Undo must restore exactly, in bytes and in pixels.
    const QByteArray before = RecordBytes(*graph->StatData());
    const QImage pageBefore = Page(doc, view);

    // Options: a title and a y maximum of 6; each page looked at.
    const QString shots = QStringLiteral("/tmp/lumbrel-shots");
    QDir().mkpath(shots);
    int sheets = 0;
    // One handler answers both modal dialogs. The right-click opens CStatGraphDlg, whose Options
    // button opens the property sheet from inside that click. The sheet branch returns early, and
    // control goes back to the stat dialog, which takes a screenshot and presses OK. sheets proves
    // that the sheet opened exactly once.
    SetModalDialogHandler([&](CDialog& dialog) {
        if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
            ++sheets;
            sheet->show();
            const char* const names[] = {"histogram", "general", "data_columns",
                                         "grid",      "fonts",   "scales"};
            // The names follow the tab order. After the loop the last tab, index 5, is current,
            // which is why the active page is then the scales page.
            ASSERT_EQ(sheet->GetPageCount(), 6);
            for (int i = 0; i < 6; ++i) {
                sheet->TabWidget()->setCurrentIndex(i);
                sheet->grab().save(
                    shots + QStringLiteral("/graph_options_%1.png").arg(QLatin1String(names[i])));
            }
            auto* scales = dynamic_cast<CGOptScales*>(sheet->GetActivePage());
            ASSERT_TRUE(scales);
            // Clicking the Auto box for the y maximum is what sets AutoMaxy to 0, as checked after
            // the dialog; 6 then becomes maxy.
            scales->m_checkAuto[CGOptScales::MaxY]->click();
            scales->m_edit[CGOptScales::MaxY]->setText(QStringLiteral("6"));
            // Index 1 is the "general" tab in the order above.
            sheet->TabWidget()->setCurrentIndex(1);
            auto* general = dynamic_cast<CGOptGeneral*>(sheet->GetActivePage());
            ASSERT_TRUE(general);
            general->m_editTitle->setText(QStringLiteral("Waiting times"));
            // accept() ends only the sheet; the handler's stat-dialog branch resumes after the
            // Options click.
            sheet->accept();
            return;
        }
        auto* dlg = dynamic_cast<CStatGraphDlg*>(&dialog);
        ASSERT_TRUE(dlg);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        dlg->m_buttonOptions->click();
        dlg->grab().save(shots + QStringLiteral("/stat_graph_dialog_after_options.png"));
        dlg->m_buttonOK->click();
    });
    // The user is back in the main window when right-clicking again.
    QApplication::setActiveWindow(frame);
    QTest::mouseClick(view->Canvas(), Qt::RightButton, Qt::NoModifier, frameBox.center());
    SetModalDialogHandler({});
    // GraphType must still be 8: the options sheet changes the title and the scale, not the graph
    // type.
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(options.Title, QStringLiteral("Waiting times"));
    EXPECT_EQ(options.AutoMaxy, 0);
    EXPECT_EQ(options.maxy, 6.0);
    EXPECT_EQ(options.GraphType, 8);
    const QByteArray after = RecordBytes(*graph->StatData());
    const QImage pageAfter = Page(doc, view);
    pageAfter.save(shots + QStringLiteral("/stat_graph_options_page.png"));

    // A single Undo restores both the title and the maximum, so the whole dialog run is one undo
    // level, and the page must match the earlier picture pixel for pixel.
    ASSERT_TRUE(Choose(ID_EDIT_UNDO));
    EXPECT_EQ(RecordBytes(*graph->StatData()), before);
    EXPECT_EQ(options.Title, QString());
    EXPECT_EQ(Page(doc, view), pageBefore);
    ASSERT_TRUE(Choose(ID_EDIT_REDO));
    EXPECT_EQ(RecordBytes(*graph->StatData()), after);
    EXPECT_EQ(Page(doc, view), pageAfter);

    const QString path =
        QDir(QDir::tempPath()).filePath(QStringLiteral("lumbrel-stat-options.kw2"));
    // A file left from an earlier run is removed, so the later open reads only what this save
    // wrote.
    QFile::remove(path);
    app.saveAnswer = path;
    ASSERT_TRUE(Choose(ID_FILE_SAVE));
    {
        // The recorder exists only for the close. Sending the DeferredDelete events destroys the
        // closed child window now, so ActiveDoc after the open finds the new document.
        MessageRecorder recorder;
        ASSERT_TRUE(frame->GetActiveChild()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    app.openAnswer = path;
    ASSERT_TRUE(Choose(ID_FILE_OPEN));
    Lumbrel2Doc* reopened = ActiveDoc(app);
    ASSERT_TRUE(reopened);
    // The drawing is already in memory, so the file can go before the checks.
    QFile::remove(path);
    ASSERT_EQ(reopened->GetFigureCount(), 1);
    auto* read = dynamic_cast<QvFigStat*>(reopened->GetFigure(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(RecordBytes(*read->StatData()), after);
    // The reopened drawing must paint exactly as it did before saving, not just hold the same
    // bytes.
    EXPECT_EQ(Page(reopened, ActiveView(app)), pageAfter);

    MessageRecorder recorder(IDNO);
    // IDNO is given to the recorder for the message boxes the frame's close brings up.
    frame->close();
}

// The histogram's own page: five groups of percentages.  The bars follow,
// undo takes them back, and the saved drawing opens with them.
TEST(StatGraphOptionsEndToEnd, HistogramPageGroupsAndPercentages) {
    TempProfile profile;
    AnsweringApp app;
    ASSERT_TRUE(StartProgram(app, QString()));
    TheSettings().m_MADLevel.SetValue(0);
    CMainFrame* frame = app.GetMainFrame();
    Lumbrel2Doc* doc = ActiveDoc(app);
    Lumbrel2View* view = ActiveView(app);
    ASSERT_TRUE(doc && view);
    QCoreApplication::processEvents();

    QRect frameBox;
    QvFigStat* graph = DrawHistogramOfTen(frame, doc, view, frameBox);
    ASSERT_TRUE(graph);
    const QByteArray before = RecordBytes(*graph->StatData());
    const QImage pageBefore = Page(doc, view);

    int sheets = 0;
    SetModalDialogHandler([&](CDialog& dialog) {
        if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
            ++sheets;
            sheet->show();
            // The histogram page is the one active when the sheet opens, and it is the first tab.
            auto* page = dynamic_cast<CGOptHistogram*>(sheet->GetActivePage());
            ASSERT_TRUE(page);
            EXPECT_EQ(sheet->TabWidget()->tabText(0), QStringLiteral("Histogram"));
            // Five groups and the second frequency choice, percentages, which sets Histo_ShowFreq
            // to 1.
            page->m_sliderGroups->setValue(5);
            page->m_radioFreq[1]->click();
            EXPECT_EQ(page->m_radioFreq[1]->text(),
                      QStringLiteral("Percentage Frequencies (0 to 100)"));
            sheet->accept();
            return;
        }
        auto* dlg = dynamic_cast<CStatGraphDlg*>(&dialog);
        ASSERT_TRUE(dlg);
        dlg->show();
        QApplication::setActiveWindow(dlg);
        dlg->m_buttonOptions->click();
        dlg->m_buttonOK->click();
    });
    QApplication::setActiveWindow(frame);
    QTest::mouseClick(view->Canvas(), Qt::RightButton, Qt::NoModifier, frameBox.center());
    SetModalDialogHandler({});
    EXPECT_EQ(sheets, 1);
    const QvStatProperties& options = graph->StatData()->m_data.properties;
    EXPECT_EQ(options.NumberGroups, 5);
    EXPECT_EQ(options.Histo_ShowFreq, 1);

    // The bars as the drawer plans them, on a copy of the data set.
    auto bars = [](const QvStatData& source) {
        QvStatData copy;
        copy.Copy(source);
        const QvHistoPlan plan = QvPlanHistogram(copy);
        std::vector<QvHistoBar> out(QvStatColumn::Rows);
        out.resize(size_t(QvHistoBars(plan.series[0], copy.properties.Histo_ShowFreq,
                                      plan.backToBack, out.data())));
        std::vector<double> heights;
        for (const QvHistoBar& bar : out)
            heights.push_back(bar.length);
        return heights;
    };
    // 1, 4, 4 and 1 of the ten values, as percentages.
    EXPECT_EQ(bars(graph->StatData()->m_data), (std::vector<double>{10, 40, 40, 10}));
    const QByteArray after = RecordBytes(*graph->StatData());
    const QImage pageAfter = Page(doc, view);
    // Changing the groups and the percentages must change the picture, or the pixel checks after
    // Undo would prove nothing.
    EXPECT_NE(pageAfter, pageBefore);
    pageAfter.save(QStringLiteral("/tmp/lumbrel-shots/histogram_page_percentages.png"));

    ASSERT_TRUE(Choose(ID_EDIT_UNDO));
    EXPECT_EQ(RecordBytes(*graph->StatData()), before);
    // After Redo only the bytes are compared; the picture for the redone state is checked on the
    // reopened drawing below.
    EXPECT_EQ(Page(doc, view), pageBefore);
    ASSERT_TRUE(Choose(ID_EDIT_REDO));
    EXPECT_EQ(RecordBytes(*graph->StatData()), after);

    const QString path =
        QDir(QDir::tempPath()).filePath(QStringLiteral("lumbrel-histogram-page.kw2"));
    QFile::remove(path);
    app.saveAnswer = path;
    ASSERT_TRUE(Choose(ID_FILE_SAVE));
    {
        MessageRecorder recorder;
        ASSERT_TRUE(frame->GetActiveChild()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    app.openAnswer = path;
    ASSERT_TRUE(Choose(ID_FILE_OPEN));
    Lumbrel2Doc* reopened = ActiveDoc(app);
    ASSERT_TRUE(reopened);
    QFile::remove(path);
    ASSERT_EQ(reopened->GetFigureCount(), 1);
    auto* read = dynamic_cast<QvFigStat*>(reopened->GetFigure(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(RecordBytes(*read->StatData()), after);
    // Recomputing the bars from the data read back shows that the group count and the percentage
    // setting survive the file, not only the raw bytes.
    EXPECT_EQ(bars(read->StatData()->m_data), (std::vector<double>{10, 40, 40, 10}));
    EXPECT_EQ(Page(reopened, ActiveView(app)), pageAfter);

    MessageRecorder recorder(IDNO);
    frame->close();
}

} // namespace
