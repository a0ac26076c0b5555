#include "shell/NewProject.h"

#include "data/OpenProject.h"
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
    stream.append(ProjectFileBytes(stem, method));
    ProjectFile::SaveReplacing(path, stream);
}

QByteArray TFormSaveProject::ProjectFileBytes(const QString& stem, int method, const QByteArray& saveStamp) const
{
    return ProjectFile::Compose(stem, method, OpenProject().Settings, NetworkRoot, saveStamp);
}
