#include "shell/NewProject.h"

#include "model/NetworkModel.h"

TFormSaveProject* FormSaveProject = nullptr;

TFormSaveProject::TFormSaveProject(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("FormSaveProject"));
    BuildDialog();
}

void TFormSaveProject::WriteProjectFile(QByteArray& stream, const QString& stem, int method,
                                        const QString& path)
{
    const TProjectSettingsTexts texts = AdjustmentProjectForm ? AdjustmentProjectForm->Stored
                                                              : TProjectSettingsTexts();
    stream.append(ProjectFile::Compose(stem, method, texts, NetworkRoot));
    ProjectFile::SaveReplacing(path, stream);
}
