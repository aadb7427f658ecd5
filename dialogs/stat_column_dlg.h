#pragma once
// The small dialogs of the statistics data grid: Column Formula (a formula
// typed and shown typeset), Column Title (a column's name) and the
// Bivariate Data Generator (the parameters of random two-variable data,
// and the formula made of them).  They only collect values; the grid and
// its host act on them.
#include "platform/dialog.h"

#include <QString>

#include <functional>

class CDC;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QvEquationOptions;
class QvStatStr;

class CColumnFormulaDlg : public CDialog {
public:
    explicit CColumnFormulaDlg(QWidget* parent = nullptr);

    // The caption and formula joined by a blank, in capitals, as the
    // preview shows them.
    QString PreviewText() const;
    // The typed formula as the preview shows it and the conversion reads it,
    // under `options` (the user's where none).
    static void Typeset(QvStatStr& text, const QString& typed,
                        const QvEquationOptions* options = nullptr);
    // The typed formula in the form the column formulas read.
    static QString EvaluableText(const QString& typed);
    void DrawPreview(CDC* dc);
    // Keeps the formula the column holds, as it opens.
    BOOL OnInitDialog() override;
    // Converts the formula, and refuses one the column formulas cannot
    // read, naming what they stopped at, or one the caller's check refuses.
    // The formula the column holds, still as it was, is taken as it is
    // where it reads whole under the decimal mark of a drawing made where
    // the mark is the other one.
    void OnOK() override;
    // The decimal mark the formula being edited is read under: the other
    // one while it is still the formula the column holds and only that
    // mark reads it whole; the user's otherwise.
    char FormulaMark() const;

    QString m_strEvaluable; // what the caller uses
    // Why the caller cannot take the formula read whole (its evaluable
    // text), with Formula Column ticked or not; empty when it can.  None:
    // every formula read whole is taken.
    std::function<QString(const QString& formula, bool formulaColumn)> m_refuse;
    bool m_bChanged = false;
    QString m_strFormula;
    QString m_strStored; // the formula the column held as the dialog opened
    QString m_strCaption = QStringLiteral("A = ");
    int m_nFormulaColumn = 0;

    QLineEdit* m_editFormula;
    QLabel* m_staticCaption;
    QCheckBox* m_checkFormulaColumn;
    QWidget* m_preview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CColumnTitleDlg : public CDialog {
public:
    explicit CColumnTitleDlg(QWidget* parent = nullptr);

    QString m_strTitle;
    QLineEdit* m_editTitle;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The generator's texts, kept from one opening to the next for the run.
struct QvBivariateTexts {
    QString a = QStringLiteral("1");
    QString b = QStringLiteral("1");
    QString c = QStringLiteral("0");
    QString lowX = QStringLiteral("0");
    QString highX = QStringLiteral("50");
    QString points = QStringLiteral("30");
    QString targetR = QStringLiteral("0.9");
    QString yDestination = QStringLiteral("B");
};
QvBivariateTexts& TheBivariateTexts();

class CBivariateDataDlg : public CDialog {
public:
    explicit CBivariateDataDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    // Takes the x column; refuses y data going into the x column, and,
    // naming the field, what BIDATAGEN makes no data from.
    void OnOK() override;
    // The fields' values as the formula reads them; false, with the field
    // named, for values it makes no data from.
    bool CheckFields();
    void OnRegressionChanged(int position);

    int m_nModel = 1;
    int m_nXDestination = 0;
    QString m_strA, m_strB, m_strC, m_strLowX, m_strHighX, m_strPoints, m_strTargetR;
    QString m_strYDestination;

    QLineEdit *m_editA, *m_editB, *m_editC, *m_editLowX, *m_editHighX, *m_editPoints,
        *m_editTargetR;
    QComboBox* m_comboX;
    QComboBox* m_comboY;
    QComboBox* m_comboRegression;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The "bidatagen(" formula of the dialog's texts; it goes into the x column.
QString QvBivariateFormula(const CBivariateDataDlg& dlg, char decimalMark);
// Runs "Bivariate Data Generator" on its defaults and fit model `model`; on
// OK true, with the x column and the formula.
bool RunBivariateGenerator(QWidget* parent, int model, int& column, QString& formula);
