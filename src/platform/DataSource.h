#pragma once
#include <QObject>
#include <QString>

class TDataSet;

// The one data source through which every base is reached. It names a base
// file; a database component whose alias is the data source's name opens
// the file the data source points at when it connects. Each connection
// re-points it just before connecting, and a database that is already
// connected keeps its open file when the data source moves on.
namespace DataSource {

// The data source's name, the alias of the database components.
QString Name();

// Re-points the data source at a base file (a full path). The step fails
// for an empty or relative path and for a path that names no existing
// file; a failure shows "Базу данных не удалось подключить." with the file
// and why (caption "Ошибка") and leaves the data source where it was.
// Nothing is created.
bool Configure(const QString& path);

// The file the data source points at (empty before the first success).
QString Path();

// Forgets the file (tests start from a clean data source).
void Reset();

}  // namespace DataSource

// A link from a dataset to the components that follow its current record:
// a detail table shows the rows whose key fields equal the master fields of
// the linked dataset's current record (see TTable::SetMasterSource).
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr, const QString& name = QString(),
                         TDataSet* dataSet = nullptr);

    TDataSet* DataSet() const { return dataSet_; }

private:
    TDataSet* dataSet_;
};
