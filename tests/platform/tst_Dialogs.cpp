#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "support/TestRuntime.h"

#include <QPushButton>
#include <QtTest>

namespace {
// A small modal window: its OK button ends the showing with mrOk.
class OkForm : public TForm {
public:
    explicit OkForm(QWidget* owner = nullptr) : TForm(owner)
    {
        setObjectName("OkForm");
        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("OKButton");
        connect(ok, &QPushButton::clicked, this, [this] { CloseModal(mrOk); });
    }
};

struct Counted : TDataModule {
    explicit Counted(QObject* owner) : TDataModule(owner) { seenSelf = (instance == this); }
    static Counted* instance;
    bool seenSelf = false;
};
Counted* Counted::instance = nullptr;
}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void messageAnswersComeInOrderAndAreRecorded()
    {
        Dialogs::Script script;
        script.Answer(mrYes).Answer(mrCancel);
        QCOMPARE(Dialogs::MessageBox("Сохранить проект?", "Kelvora", Dialogs::mbYesNoCancel,
                                     Dialogs::mtWarning),
                 int(mrYes));
        QCOMPARE(Dialogs::MessageBox("Второй", ""), int(mrCancel));
        QCOMPARE(script.Messages(), QStringList({"Kelvora|Сохранить проект?", "|Второй"}));
        QCOMPARE(script.Asked().first().buttons, Dialogs::mbYesNoCancel);
        QCOMPARE(script.Asked().first().icon, Dialogs::mtWarning);
        QCOMPARE(script.Pending(), 0);
    }

    void fileDialogAnswerIsThePath()
    {
        Dialogs::Script script;
        script.AnswerPath("/tmp/a.kvr").AnswerPath("");
        QCOMPARE(Dialogs::OpenFileName(nullptr, "t", "/tmp", "*.kvr"), QString("/tmp/a.kvr"));
        QVERIFY(Dialogs::FolderName(nullptr, "t", "/tmp").isEmpty());
        QCOMPARE(script.Asked().first().filter, QString("*.kvr"));
    }

    void modalWindowIsDrivenByTheHandler()
    {
        OkForm form;
        Dialogs::Script script;
        script.AnswerModal([](QWidget* w) {
            w->findChild<QPushButton*>("OKButton")->click();
            return static_cast<TForm*>(w)->ModalResult;
        });
        QCOMPARE(form.ShowModal(), int(mrOk));
        QVERIFY(!form.isVisible());
        QCOMPARE(script.Asked().first().window, QString("OkForm"));
    }

    void globalPointerIsSetBeforeTheConstructorRuns()
    {
        GlobalObjects::Create<Counted>(Counted::instance, "Counted");
        QVERIFY(Counted::instance);
        QVERIFY(Counted::instance->seenSelf);
        QCOMPARE(GlobalObjects::CreationLog(), QStringList({"Counted"}));
        GlobalObjects::DestroyAll();
        QVERIFY(!Counted::instance);
        QVERIFY(GlobalObjects::CreationLog().isEmpty());
    }

    void programFolderFollowsTheTestRuntime()
    {
        const QString before = AppPaths::ProgramFolder();
        {
            TestRuntime runtime;
            QVERIFY(runtime.IsValid());
            QVERIFY(AppPaths::ProgramFolder() != before);
            QVERIFY(AppPaths::ProgramFolder().endsWith('/'));
            QCOMPARE(AppPaths::InProgramFolder("Base\\NormaBase.mdb"),
                     AppPaths::ProgramFolder() + "Base/NormaBase.mdb");
            QVERIFY(QDir(runtime.Path("Data")).exists());
        }
        QCOMPARE(AppPaths::ProgramFolder(), before);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_Dialogs.moc"
