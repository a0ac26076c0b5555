#include "coefficients/KiBase.h"

#include "platform/AppPaths.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

TKiBaseForm* KiBaseForm = nullptr;

#include <algorithm>

namespace {

QComboBox* MakeList(QWidget* parent, const char* name, int y)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);  // a choice only from the entries
    list->setGeometry(176, y, 361, 19);
    return list;
}

QLineEdit* MakeField(QWidget* parent, const char* name, int y)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setGeometry(176, y, 361, 21);
    return field;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    return label;
}

// The fields start at the design's left edge (176) or, where a label's text
// is wider in the running font, just after the widest label; each label ends
// a small gap before its field, centred on it, so no field covers a label.
void PlaceLabelsBeforeFields(const QList<QPair<QLabel*, QWidget*>>& pairs)
{
    constexpr int designLeft = 176, margin = 16, gap = 8;
    int left = designLeft;
    for (const auto& [label, field] : pairs)
        left = std::max(left, margin + label->sizeHint().width() + gap);
    for (const auto& [label, field] : pairs) {
        field->setGeometry(left, field->y(), field->width(), std::max(field->height(), field->sizeHint().height()));
        label->resize(label->sizeHint());
        label->move(left - gap - label->width(), field->y() + (field->height() - label->height()) / 2);
    }
}

// Each list shows its current text as its hint.
void SyncHint(QComboBox* list) { list->setToolTip(list->currentText()); }

}  // namespace

QSize KiBase::ScaledMinimumSize(QSize design, QSize screen)
{
    if (screen.width() <= 0 || screen.height() <= 0)
        return design;
    const int height = int(double(design.height()) * (1024.0 / screen.height()));
    const int width = int(double(design.width()) * (1280.0 / screen.width()));
    return QSize(width, height);
}

TKiBaseForm::TKiBaseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("KiBaseForm"));
    SetCaption(QStringLiteral("База данных коэффициентов использования"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setMinimumSize(DesignMinWidth, DesignMinHeight);
    move(370, 251);
    resize(556, 340);

    GroupBox1 = new QGroupBox(
        QStringLiteral("Расчетные коэффициенты электрических нагрузок отдельных электроприемников (М788-1069)"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = MakeLabel(GroupBox1, "Label1", QStringLiteral("Раздел"), 128, 56);
    Label2 = MakeLabel(GroupBox1, "Label2", QStringLiteral("Подраздел"), 112, 96);
    Label3 = MakeLabel(GroupBox1, "Label3", QStringLiteral("Наименование ТО "), 72, 144);
    Label4 = MakeLabel(GroupBox1, "Label4", QStringLiteral("Коэффициент использования"), 16, 192);
    Label5 = MakeLabel(GroupBox1, "Label5", QStringLiteral("Коэффициент мощности"), 40, 240);
    ComboBox1 = MakeList(GroupBox1, "ComboBox1", 48);
    ComboBox2 = MakeList(GroupBox1, "ComboBox2", 88);
    ComboBox3 = MakeList(GroupBox1, "ComboBox3", 136);
    Edit1 = MakeField(GroupBox1, "Edit1", 184);
    Edit2 = MakeField(GroupBox1, "Edit2", 232);
    Button1 = new QPushButton(QStringLiteral("Закрыть"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(192, 272, 75, 25);
    Button2 = new QPushButton(QStringLiteral("Применить"), GroupBox1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(280, 272, 75, 25);
    PlaceLabelsBeforeFields({{Label1, ComboBox1}, {Label2, ComboBox2}, {Label3, ComboBox3},
                             {Label4, Edit1}, {Label5, Edit2}});
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, ComboBox3);
    setTabOrder(ComboBox3, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);
    // Only the user's choice raises a list's change event.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    ClientDataSet1 = new TClientDataSet(this, QStringLiteral("ClientDataSet1"));
    ClientDataSet1->ReadOnly = true;
    FormCreate();
}

void TKiBaseForm::FormCreate()
{
    const QList<KiIndustry>& industries = KiBase::Industries();
    for (const KiIndustry& industry : industries)
        ComboBox1->addItem(industry.Name);
    ComboBox1->setCurrentIndex(industries.isEmpty() ? -1 : 0);
    SyncHint(ComboBox1);
    if (!industries.isEmpty()) {
        const KiIndustry& first = industries.first();
        ComboBox2->addItems(first.Subsections.isEmpty() ? QStringList{KiBase::NoSubsection} : first.Subsections);
        ComboBox2->setCurrentIndex(0);
        SyncHint(ComboBox2);
        // A file that cannot be read is told at the first showing, not
        // in the middle of the program's start.
        if (!LoadIndustrySubsection(first.File, first.Subsections.value(0)))
            failureShown_ = false;
    }
    const QScreen* screen = QApplication::primaryScreen();
    if (screen)
        setMinimumSize(KiBase::ScaledMinimumSize(QSize(DesignMinWidth, DesignMinHeight), screen->geometry().size()));
}

void TKiBaseForm::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (!failureShown_ && !LoadFailure.isEmpty()) {
        failureShown_ = true;
        Dialogs::MessageBox(LoadFailure, QString(), Dialogs::mbOK, Dialogs::mtError);
    }
}

void TKiBaseForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TKiBaseForm::FormResize()
{
    GroupBox1->setGeometry(rect());
    const int fieldWidth = width() - ComboBox1->x() - 20;
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
                       static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2)})
        w->resize(fieldWidth, w->height());
    const int outer = frameGeometry().width();
    Button1->move(outer / 2 - Button1->width() - 2, Button1->y());
    Button2->move(outer / 2 + 2, Button2->y());
    update();
}

// --- Industry files ---

bool TKiBaseForm::LoadFile(const QString& file)
{
    const QString path = AppPaths::ProgramFolder() + QStringLiteral("KiRTMBase/") + file;
    ClientDataSet1->Close();
    loaded_ = false;
    LoadFailure.clear();
    try {
        ClientDataSet1->LoadFromFile(path);
        for (const char* field : {"PR", "Name", "Ki", "cos"})
            if (ClientDataSet1->FindField(QString::fromLatin1(field)) == nullptr)
                throw EDatabaseError(QStringLiteral("в файле нет поля %1").arg(QString::fromLatin1(field)));
    } catch (const Exception& e) {
        ClientDataSet1->Close();
        LoadFailure = QStringLiteral("Файл коэффициентов использования «%1» не прочитан: %2").arg(path, e.Message());
        return false;
    }
    loaded_ = true;
    return true;
}

bool TKiBaseForm::LoadIndustrySubsection(const QString& file, const QString& subsection)
{
    ComboBox3->clear();
    values_.clear();
    if (!LoadFile(file)) {
        // Nothing of another industry may be applied in its place.
        Edit1->clear();
        Edit2->clear();
        if (isVisible()) {
            failureShown_ = true;
            Dialogs::MessageBox(LoadFailure, QString(), Dialogs::mbOK, Dialogs::mtError);
        }
        return false;
    }
    ShowEquipment(subsection);
    return true;
}

bool TKiBaseForm::LoadIndustryFile(const QString& file) { return LoadIndustrySubsection(file, QString()); }

void TKiBaseForm::ShowEquipment(const QString& subsection)
{
    ComboBox3->clear();
    values_.clear();
    if (!loaded_)
        return;
    TClientDataSet* rows = ClientDataSet1;
    // The file's row order, every time.
    rows->SetIndexFieldNames(QString());
    TField* pr = rows->FieldByName(QStringLiteral("PR"));
    TField* name = rows->FieldByName(QStringLiteral("Name"));
    TField* ki = rows->FieldByName(QStringLiteral("Ki"));
    TField* cos = rows->FieldByName(QStringLiteral("cos"));
    QStringList names;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (!subsection.isEmpty() && pr->AsString() != subsection)
            continue;
        names << name->AsString();
        values_.append({ki->AsString(), cos->AsString()});
    }
    ComboBox3->addItems(names);
    if (!values_.isEmpty()) {
        Edit1->setText(values_.first().first);
        Edit2->setText(values_.first().second);
    }
    ComboBox3->setCurrentIndex(names.isEmpty() ? -1 : 0);
    SyncHint(ComboBox3);
}

const KiIndustry* TKiBaseForm::ChosenIndustry() const
{
    for (const KiIndustry& industry : KiBase::Industries())
        if (industry.Name == ComboBox1->currentText())
            return &industry;
    return nullptr;
}

void TKiBaseForm::FilterBySubsection()
{
    const KiIndustry* industry = ChosenIndustry();
    if (industry == nullptr || !industry->Subsections.contains(ComboBox2->currentText()))
        return;
    ShowEquipment(ComboBox2->currentText());
    SyncHint(ComboBox2);
}

// --- Choices ---

void TKiBaseForm::ComboBox1Change()
{
    SyncHint(ComboBox1);
    const KiIndustry* industry = ChosenIndustry();
    if (industry == nullptr)
        return;
    ComboBox2->clear();
    ComboBox2->addItems(industry->Subsections.isEmpty() ? QStringList{KiBase::NoSubsection} : industry->Subsections);
    ComboBox2->setCurrentIndex(0);
    SyncHint(ComboBox2);
    if (industry->Subsections.isEmpty())
        LoadIndustryFile(industry->File);
    else
        LoadIndustrySubsection(industry->File, industry->Subsections.first());
}

void TKiBaseForm::ComboBox2Change()
{
    const KiIndustry* industry = ChosenIndustry();
    if (industry != nullptr && !industry->Subsections.isEmpty())
        FilterBySubsection();
}

void TKiBaseForm::ComboBox3Change()
{
    const int at = ComboBox3->currentIndex();
    if (at >= 0 && at < values_.size()) {
        Edit1->setText(values_[at].first);
        Edit2->setText(values_[at].second);
    }
    SyncHint(ComboBox3);
}

void TKiBaseForm::Button1Click() { close(); }
