#pragma once
#include "widgets/Forms.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Подключение базы данных": attaches an existing base file as the
// normative base, or creates an empty base from the shipped template.
class TAddBaseForm : public TForm {
    Q_OBJECT
public:
    explicit TAddBaseForm(QWidget* owner = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Обзор"
    QPushButton* BitBtn2 = nullptr;  // "Подключить"
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* BitBtn4 = nullptr;  // "Создать"
    QPushButton* Button1 = nullptr;  // "OK"

    QString BaseName;
    QString BasePath;
    QString ConnectPath;
    bool BaseChanged = false;

    void FormCreate();
    void FormResize();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void Button1Click();

    static bool SameTableNames(const QStringList& a, const QStringList& b);
    static bool CreateEmptyBase(const QString& target);
    // A file is a base of the program when it carries the program's mark,
    // is sound, and holds every table of the shipped template with every
    // field of it. Checked read-only, before anything is disconnected.
    static bool IsApplicationBase(const QString& path);

    static constexpr int MaxBaseNameLength = 28;
    static constexpr int ComparedTableCount = 35;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RestoreBase(const QString& path, const QString& name);
    void RefuseForeignBase(const QString& previousPath, const QString& previousName);
    void RefreshBaseWindows();
};

extern TAddBaseForm* AddBaseForm;
