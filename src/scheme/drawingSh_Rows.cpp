// The one walk of BDEClient a whole-scheme redraw makes: every row's fields
// the closing passes need, read while the row is at hand.
#include "scheme/drawingSh.h"

#include "data/BaseData.h"
#include "platform/ClientDataSet.h"

#include <algorithm>

// The fields of BDEClient a redraw reads, each found once per walk.
struct SchemeRowFields {
    explicit SchemeRowFields(TClientDataSet* bde) : Bde(bde) {}
    TClientDataSet* Bde;  // first: the fields below are found in it
    TField* Id = Field("id");
    TField* Type = Field("Type");
    TField* X = Field("X");
    TField* XConnect = Field("XConnect");
    TField* YConnect = Field("YConnect");
    TField* Y = Field("Y");
    TField* CountInFider = Field("CountInFider");
    TField* CountOutFider = Field("CountOutFider");
    TField* CountPhase = Field("CountPhase");
    TField* CountCable = Field("CountCable");
    TField* Parent = Field("Parent");
    TField* IndexInFider = Field("IndexInFider");
    TField* IndexOutFider = Field("IndexOutFider");
    TField* ConnectedTo = Field("idConnectionToFider");
    TField* WireId = Field("idWireTable");
    TField* ConsumerId = Field("idConsumerTable");
    TField* Main = Field("MainShield");
    TField* Section = Field("isSection");
    TField* TrunkHead = Field("isMainMagistral");
    TField* Connection = Field("isConnectionFider");
    TField* Alias = Field("Alias");
    TField* TableName = Field("TableName");
    TField* Name = Field("Name");
    TField* RouteLength = Field("LengthRoute");
    TField* Pp = Field("Pp");
    TField* PowerA = Field("PowerA");
    TField* PowerB = Field("PowerB");
    TField* PowerC = Field("PowerC");
    TField* Ip = Field("Ip");

private:
    TField* Field(const char* name) { return Bde->FieldByName(QLatin1String(name)); }
};

namespace {

SchemeLabel ReadLabel(const SchemeRowFields& f, int type)
{
    SchemeLabel label;
    label.Name = f.Name->AsString();
    label.RouteLength = f.RouteLength->AsFloat();
    label.Power = type == ElementType::TechnoGroup ? f.Pp->AsFloat() : f.PowerA->AsFloat() + f.PowerB->AsFloat() + f.PowerC->AsFloat();
    label.Current = f.Ip->AsFloat();
    return label;
}

}  // namespace

void SchemeRows::Append(const SchemeRowFields& f)
{
    SchemeRow r;
    r.Id = f.Id->AsInteger();
    r.Type = f.Type->AsInteger();
    r.X = f.X->AsInteger();
    r.XConnect = f.XConnect->AsInteger();
    r.YConnect = f.YConnect->AsInteger();
    r.Y = f.Y->AsInteger();
    r.CountInFider = f.CountInFider->AsInteger();
    r.CountOutFider = f.CountOutFider->AsInteger();
    r.CountPhase = f.CountPhase->AsInteger();
    r.CountCable = f.CountCable->AsInteger();
    r.Parent = f.Parent->AsInteger();
    r.IndexInFider = f.IndexInFider->AsInteger();
    r.IndexOutFider = f.IndexOutFider->AsInteger();
    r.ConnectedTo = f.ConnectedTo->AsInteger();
    r.WireId = f.WireId->AsInteger();
    r.ConsumerId = f.ConsumerId->AsInteger();
    r.Main = f.Main->AsBoolean();
    r.Section = f.Section->AsBoolean();
    r.TrunkHead = f.TrunkHead->AsBoolean();
    r.Connection = f.Connection->AsBoolean();
    QString alias = f.Alias->AsString();
    if (!alias.isEmpty()) {
        r.AliasAt = int(aliases_.size());
        aliases_.push_back(std::move(alias));
    }
    r.TableAt = TableIndex(f.TableName->AsString());
    if (ElementType::IsConsumerGroup(r.Type)) {
        r.LabelAt = int(labels_.size());
        labels_.push_back(ReadLabel(f, r.Type));
    }
    maxX_ = std::max(maxX_, r.XConnect);
    maxY_ = std::max(maxY_, r.YConnect);
    rows_.push_back(r);
}

int SchemeRows::TableIndex(const QString& tableName)
{
    if (tableName.isEmpty())
        return -1;
    // Rows of one kind follow each other: the last name is the likely one.
    for (int i = int(tables_.size()) - 1; i >= 0; --i)
        if (tables_[size_t(i)] == tableName)
            return i;
    tables_.push_back(tableName);
    return int(tables_.size()) - 1;
}

const QString& SchemeRows::TextAt(const std::vector<QString>& texts, int at)
{
    static const QString none;
    return at >= 0 ? texts[size_t(at)] : none;
}

const SchemeLabel& SchemeRows::Label(const SchemeRow& row) const
{
    static const SchemeLabel none;
    return row.LabelAt >= 0 ? labels_[size_t(row.LabelAt)] : none;
}

SchemeRows SchemeRows::Read()
{
    TClientDataSet* bde = BaseData->BDEClient;
    bde->OpenIfClosed();
    bde->SetIndexFieldNames(QStringLiteral("id"));
    const SchemeRowFields fields(bde);
    SchemeRows rows;
    rows.rows_.reserve(size_t(std::max(0, bde->RecordCount())));
    for (bde->First(); !bde->Eof(); bde->Next())
        rows.Append(fields);
    rows.IndexIds();
    return rows;
}

SchemeRows SchemeRows::ReadRows(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    TClientDataSet* bde = BaseData->BDEClient;
    bde->OpenIfClosed();
    bde->SetIndexFieldNames(QStringLiteral("id"));
    const SchemeRowFields fields(bde);
    SchemeRows rows;
    for (int id : ids)
        if (bde->FindKey({id}))
            rows.Append(fields);
    return rows;
}

bool SchemeRows::Seek(const char* index, const QVariantList& key)
{
    TClientDataSet* bde = BaseData->BDEClient;
    const QLatin1String names(index);
    if (bde->IndexFieldNames() != names)
        bde->SetIndexFieldNames(names);
    return bde->FindKey(key);
}

SchemeRows SchemeRows::ReadCurrent()
{
    SchemeRows rows;
    rows.Append(SchemeRowFields(BaseData->BDEClient));
    return rows;
}

void SchemeRows::IndexIds()
{
    positions_.clear();
    if (rows_.empty())
        return;
    // Ids mostly run one after another; a project whose ids lie far apart
    // keeps to the search.
    const qint64 span = qint64(rows_.back().Id) - rows_.front().Id + 1;
    const auto byId = [](const SchemeRow& a, const SchemeRow& b) { return a.Id < b.Id; };
    if (span > 4 * qint64(rows_.size()) + 1024 || !std::is_sorted(rows_.begin(), rows_.end(), byId))
        return;
    firstId_ = rows_.front().Id;
    positions_.assign(size_t(span), -1);
    // From the last: of rows of one id the first is kept, as a search finds it.
    for (size_t i = rows_.size(); i-- > 0;)
        positions_[size_t(rows_[i].Id - firstId_)] = int(i);
}

const SchemeRow* SchemeRows::Find(int id) const
{
    if (!positions_.empty()) {
        const qint64 at = qint64(id) - firstId_;
        if (at < 0 || at >= qint64(positions_.size()) || positions_[size_t(at)] < 0)
            return nullptr;
        return &rows_[size_t(positions_[size_t(at)])];
    }
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), id,
                                     [](const SchemeRow& row, int key) { return row.Id < key; });
    return it != rows_.end() && it->Id == id ? &*it : nullptr;
}

SchemeRow* SchemeRows::Find(int id) { return const_cast<SchemeRow*>(std::as_const(*this).Find(id)); }
