#pragma once
// Small projects for the load calculations: element rows appended to
// FormBase's BDEClient, a project base with equipment and transformer
// records, the program's SP tables in the private runtime.
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ProjectBaseFile.h"

#include <QFile>
#include <QtTest>

#include <memory>

namespace LoadProject {

inline TClientDataSet* bde() { return FormBase->BDEClient; }

inline int row(const QVariantMap& values)
{
    bde()->SetIndexFieldNames(QString());
    bde()->Append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bde()->FieldByName(it.key())->SetValue(it.value());
    bde()->Post();
    return bde()->FieldByName(QStringLiteral("id"))->AsInteger();
}

inline QVariant get(int id, const char* field)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    if (!bde()->FindKey({id}))
        return QStringLiteral("<no row>");
    return bde()->FieldByName(QLatin1String(field))->Value();
}

inline QString text(int id, const char* field)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    return bde()->FindKey({id}) ? bde()->FieldByName(QLatin1String(field))->AsString() : QStringLiteral("<no row>");
}

inline void set(int id, const QVariantMap& values)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    QVERIFY(bde()->FindKey({id}));
    bde()->Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bde()->FieldByName(it.key())->SetValue(it.value());
    bde()->Post();
}

// Every row and field of BDEClient as text, in id order.
inline QStringList dump()
{
    QStringList out;
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    for (bde()->First(); !bde()->Eof(); bde()->Next()) {
        QStringList values;
        for (int i = 0; i < bde()->FieldCount(); ++i)
            values << bde()->Fields(i)->AsString();
        out << values.join('|');
    }
    return out;
}

// A switchboard with one input and `fiders` outgoing feeders (not connected).
struct Board {
    int id = 0;
    int input = 0;
    QList<int> outs;
};

inline Board board(const QVariantMap& own, int fiders, int inputPhases = 3)
{
    Board b;
    QVariantMap v{{"Type", ElementType::Shield}, {"CountOutFider", fiders}, {"CountInFider", 1}, {"CountPhase", 3}};
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        v.insert(it.key(), it.value());
    b.id = row(v);
    b.input = row({{"Type", ElementType::Fider}, {"TypeFider", 1}, {"Parent", b.id}, {"IndexInFider", 0},
                   {"CountPhase", inputPhases}});
    for (int j = 0; j < fiders; ++j)
        b.outs << row({{"Type", ElementType::Fider}, {"TypeFider", 2}, {"Parent", b.id}, {"IndexOutFider", j},
                       {"ParentInFiderIndex", 0}, {"CountPhase", 3}});
    return b;
}

// Connects the outgoing feeder to the row; a switchboard row learns which
// feeder feeds it.
inline void attach(const Board& from, int index, int child)
{
    set(from.outs[index], {{"isConnectionFider", true}, {"idChild", child}});
    if (get(child, "Type").toInt() == ElementType::Shield)
        set(child, {{"ParentShield", from.id}, {"IndexConnectionFider", index}});
    else
        set(child, {{"idConnectionToFider", from.outs[index]}, {"Parent", from.id}});
}

class Fixture {
public:
    explicit Fixture(const char* baseSql)
    {
        objects_ = std::make_unique<GlobalObjectsFixture>();
        script_ = std::make_unique<Dialogs::Script>();
        base_ = CopyNewProjectBase(objects_->Runtime, QStringLiteral("loads.mdb"));
        QVERIFY(!base_.isEmpty());
        ExecuteOnBase(base_, baseSql);
        BindProjectBase(base_, QStringLiteral("LoadsBase"));
        bde()->Close();
        bde()->SetFieldDefs(ProjectDatasets::BDEClientFields());
        bde()->CreateDataSet();
    }
    ~Fixture()
    {
        ClearNetworkModel();
        script_.reset();
        objects_.reset();
    }
    // Replaces an SP table of the private runtime by one with these rows
    // (key, value; the value field Kc unless named).
    void writeSpTable(const QString& file, const QString& keyField, const QList<QPair<double, double>>& rows,
                      const QString& valueField = QStringLiteral("Kc"))
    {
        QString xml = QStringLiteral(
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                          "<FIELD attrname=\"%1\" fieldtype=\"r8\"/><FIELD attrname=\"%2\" fieldtype=\"r8\"/>"
                          "</FIELDS><PARAMS/></METADATA><ROWDATA>")
                          .arg(keyField, valueField);
        for (const auto& [key, value] : rows)
            xml += QStringLiteral("<ROW %1=\"%2\" %3=\"%4\"/>").arg(keyField).arg(key).arg(valueField).arg(value);
        xml += QStringLiteral("</ROWDATA></DATAPACKET>");
        writeRaw(file, xml.toUtf8());
    }
    void writeRaw(const QString& file, const QByteArray& bytes)
    {
        QFile f(objects_->Runtime.Path(QStringLiteral("Data/Sp/") + file));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    Dialogs::Script& script() { return *script_; }
    // The project base file.
    const QString& basePath() const { return base_; }

private:
    QString base_;
    std::unique_ptr<GlobalObjectsFixture> objects_;
    std::unique_ptr<Dialogs::Script> script_;
};

}  // namespace LoadProject
