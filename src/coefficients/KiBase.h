#pragma once
#include "widgets/Forms.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;

// One industry of the utilisation-factor base: its list text, its file
// beside the program (KiRTMBase/R<n>.xml) and its subsections, the keys of
// the rows' PR field; an industry without subsections lists every row.
struct KiIndustry {
    QString Name;
    QString File;
    QStringList Subsections;  // empty: none (the list offers "Нет")
};

namespace KiBase {
// The 28 industries in list order, from the table the data build checks
// the industry files against (compiled into the program).
const QList<KiIndustry>& Industries();
// The text the subsection list offers for an industry without subsections.
inline const QString NoSubsection = QStringLiteral("Нет");
// The minimum size of the design scaled to a screen of that size (against
// 1280 × 1024, truncated); a screen of no size leaves it as designed.
QSize ScaledMinimumSize(QSize design, QSize screen);
}  // namespace KiBase

// "База данных коэффициентов использования": an industry, a subsection and
// an equipment name of the utilisation-factor base with its Ки and cos,
// which "Применить" copies into the technological-equipment editor's item
// or, under RTM 36.18.32.4-92, into the coefficient editor's technological
// group.
class TKiBaseForm : public TForm {
    Q_OBJECT
public:
    explicit TKiBaseForm(QWidget* owner = nullptr);

    static constexpr int DesignMinWidth = 555;
    static constexpr int DesignMinHeight = 340;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // industries
    QComboBox* ComboBox2 = nullptr;  // subsections of the chosen industry
    QComboBox* ComboBox3 = nullptr;  // equipment names
    QLineEdit* Edit1 = nullptr;      // Ки of the chosen equipment
    QLineEdit* Edit2 = nullptr;      // cos of the chosen equipment
    QPushButton* Button1 = nullptr;  // "Закрыть"
    QPushButton* Button2 = nullptr;  // "Применить"
    // The industry file loaded last; closed when it could not be read.
    TClientDataSet* ClientDataSet1 = nullptr;

    // Industry 1, its first subsection and equipment; the minimum size
    // scaled to the primary screen.
    void FormCreate();
    void FormResize();
    // The user's choice in the industry, subsection and equipment lists.
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void Button1Click();
    void Button2Click();

    // Loads the industry file and lists the equipment of the subsection
    // (every row for an empty subsection); false when the file could not be
    // read, with the message shown (or kept for the first showing) and the
    // list empty.
    bool LoadIndustrySubsection(const QString& file, const QString& subsection);
    bool LoadIndustryFile(const QString& file);
    // Lists the chosen subsection's equipment of the file already loaded.
    void FilterBySubsection();

    // The message of the last industry file that could not be read; empty
    // when the last load succeeded.
    QString LoadFailure;

protected:
    void resizeEvent(class QResizeEvent* event) override;
    void showEvent(class QShowEvent* event) override;

private:
    // The entries of the equipment list, each with the Ки and cos texts of
    // its own row of the file.
    QList<QPair<QString, QString>> values_;
    bool loaded_ = false;
    bool failureShown_ = true;
    bool LoadFile(const QString& file);
    // Lists the rows of the subsection (every row for an empty text) in
    // the file's row order and shows the first one's coefficients.
    void ShowEquipment(const QString& subsection);
    const KiIndustry* ChosenIndustry() const;
    // "Применить" into the technological-equipment editor (true when it is
    // showing) or into the coefficient editor's group under RTM.
    bool ApplyToTechnoEditor(double ku, double cos, bool hasKu, bool hasCos);
    bool ApplyToCoefficientEditor(double ku, double cos, bool hasKu, bool hasCos);
};

extern TKiBaseForm* KiBaseForm;
