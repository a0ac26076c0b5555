#pragma once
#include "widgets/Forms.h"

class QComboBox;
class QFrame;
class QListWidget;
class QPushButton;
class QResizeEvent;
class QShowEvent;

// The folder chooser of the new-project dialog. The folder list shows the
// path from the root down to the open folder and the open folder's
// subfolders; a click opens a folder. "OK" makes the folder last opened
// the parent folder of new projects.
class TDirPartForm : public TForm {
    Q_OBJECT
public:
    explicit TDirPartForm(QWidget* owner = nullptr);

    QFrame* Panel1 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;  // each item keeps its folder (Qt::UserRole)
    QComboBox* DriveComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;  // "OK"
    QPushButton* Button2 = nullptr;  // "Отмена"

    // The folder last opened in the list in this run; empty until one is.
    QString ChosenFolder;

    // The folder the list has open.
    QString Directory() const { return directory_; }
    // Opens a folder in the list (the nearest existing folder above it when
    // it is missing).
    void SetDirectory(const QString& folder);

    // Event handlers.
    void FormCreate();
    void FormResize();
    void DirectoryListBox1Click();
    void DriveComboBox1Change();
    void Button1Click();
    void Button2Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Each showing lists the folders as they are now.
    void showEvent(QShowEvent* e) override;

private:
    void FillList();
    QString directory_;
};

extern TDirPartForm* DirPartForm;
