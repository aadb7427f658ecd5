#pragma once
// "Statistics Graph Properties": a statistics graph's data typed into the
// grid, its graph type and data columns, and the one- or two-variable
// report.  It works on a copy of the graph's data set that OK hands back;
// the window's close button does as OK.  Esc keeps the dialog open, so a
// class set typed into the grid is never lost to a key pressed by habit.
// Only "Set Default" writes the program-wide "Stat" defaults.
#include "platform/dialog.h"
#include "statistics/stat_data.h"

class CStatDataGrid;
class QCloseEvent;
class QComboBox;
class QFont;
class QFontMetricsF;
class QTextDocument;
class QLabel;
class QPushButton;
class QTabBar;
class QTextEdit;

class CStatGraphDlg : public CDialog {
public:
    // `data` is not owned; the dialog edits a copy of it until it closes.
    explicit CStatGraphDlg(QvStatData* data, QWidget* parent = nullptr);
    ~CStatGraphDlg() override;

    BOOL OnInitDialog() override;
    // Ends a cell edit in progress, keeps the custom colours and hands the
    // edited data set back.
    void OnOK() override;
    // Esc: the dialog stays open with everything typed, and no setting
    // is written.
    void OnCancel() override;

    // The graph type an entry of the type list names; `current` when it
    // names none.
    static int GraphTypeFromText(const QString& text, int current);
    // The entry of the type list a stored type selects; -1 for none.
    static int GraphTypeEntry(const QComboBox* combo, int graphType);

    // The copy being edited.
    QvStatData& Data() { return m_data; }

    void OnSetDefault();
    void OnSwapColumns();
    // The data generators: each fills a column of the grid from the
    // formula its dialog makes.
    void OnRandomGenerators();
    void OnTimeSeriesGenerator();
    void OnBivariateGenerator();
    void OnCopyStatistics();
    // The edit commands (Cut 32913 and 57635, Copy 32914 and 57634, Copy
    // As Rows 32915, Paste 32916 and 57637) go to the grid; false for
    // any other id.
    bool OnEditCommand(UINT id);
    // Rebuilds the statistics report from the data set and the choices.
    void RefreshReport();

    // ---- Showing a report (built in statistics/stat_reports.h) ----
    // Puts a marked-up report into `document` in the report's font and
    // tab stops and applies its markup.
    static void PourReport(QTextDocument& document, const QString& report);
    // The report's tab spacing in the units of `metrics`: each "=" of a
    // report lines up under the others in the report's font.
    static qreal ReportTabDistance(const QFontMetricsF& metrics);
    // Arial 10 pt.
    static QFont ReportFont();
    // The box the report shows in: what is copied from it keeps its raised
    // and lowered text for other programs.
    static QTextEdit* NewReportBox(QWidget* parent);
    // The one-variable page (tab 0) or the two-variable page (tab 1).
    void ShowPage(int tab);
    // The "Graph Options" sheet on the data set being edited.
    void OnOptions();

    CStatDataGrid* m_grid;
    QTabBar* m_tab;
    QComboBox* m_comboGraphType; // sorted, a name may be typed
    QComboBox* m_comboData1;     // "A" .. "Z", "Row"
    QComboBox* m_comboData2;     // "None", "A" .. "Z", "Row"
    QComboBox* m_comboOVCol;     // "A" .. "Z"
    QComboBox* m_comboOVType;
    QComboBox* m_comboCol1;
    QComboBox* m_comboCol2;
    QComboBox* m_comboRegression;
    QPushButton* m_buttonSwap;
    QPushButton* m_buttonCopy;
    QPushButton* m_buttonOptions;
    QPushButton* m_buttonRandom;
    QPushButton* m_buttonBivariate;
    QPushButton* m_buttonTimeSeries;
    QPushButton* m_buttonOK;
    QPushButton* m_buttonSetDefault;
    QTextEdit* m_report;
    QList<QWidget*> m_oneVarPage;
    QList<QWidget*> m_twoVarPage;
    // How often the report was rebuilt, for the tests.
    int m_nReportRefreshes = 0;

protected:
    void DoDataExchange(CDataExchange*) override {}
    // The window's close button ends the dialog as OK does.
    void closeEvent(QCloseEvent* event) override;

private:
    // The graph's first two data columns as the record holds them.
    void ShowDataColumns();

    QvStatData* m_pTarget;
    QvStatData m_data;
    // The report last poured and the document's revision after it: the
    // same text again leaves the report (and where it is scrolled) alone.
    QString m_reportText;
    int m_reportRevision = -1;
};

// Runs the dialog on a graph's data set; true (and the data set changed)
// on OK.  The shell hands it to the statistics graph.
bool RunStatGraphDialog(QvStatData& data);
