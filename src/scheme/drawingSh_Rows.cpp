// The one walk of BDEClient a whole-scheme redraw makes: every row's fields
// the closing passes need, read while the row is at hand.
#include "scheme/drawingSh.h"

#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"

#include <algorithm>

namespace {

// The fields of BDEClient a redraw reads, each found once per walk.
struct RowFields {
    explicit RowFields(TClientDataSet* bde) : Bde(bde) {}
    TClientDataSet* Bde;  // first: the fields below are found in it
    TField* Id = Field("id");
    TField* Type = Field("Type");
    TField* XConnect = Field("XConnect");
    TField* YConnect = Field("YConnect");
    TField* Y = Field("Y");
    TField* CountInFider = Field("CountInFider");
    TField* CountOutFider = Field("CountOutFider");
    TField* CountPhase = Field("CountPhase");
    TField* Parent = Field("Parent");
    TField* IndexInFider = Field("IndexInFider");
    TField* IndexOutFider = Field("IndexOutFider");
    TField* ConnectedTo = Field("idConnectionToFider");
    TField* WireId = Field("idWireTable");
    TField* ConsumerId = Field("idConsumerTable");
    TField* Main = Field("MainShield");
    TField* Section = Field("isSection");
    TField* TrunkHead = Field("isMainMagistral");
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

SchemeRow ReadRow(const RowFields& f)
{
    SchemeRow r;
    r.Id = f.Id->AsInteger();
    r.Type = f.Type->AsInteger();
    r.XConnect = f.XConnect->AsInteger();
    r.YConnect = f.YConnect->AsInteger();
    r.Y = f.Y->AsInteger();
    r.CountInFider = f.CountInFider->AsInteger();
    r.CountOutFider = f.CountOutFider->AsInteger();
    r.CountPhase = f.CountPhase->AsInteger();
    r.Parent = f.Parent->AsInteger();
    r.IndexInFider = f.IndexInFider->AsInteger();
    r.IndexOutFider = f.IndexOutFider->AsInteger();
    r.ConnectedTo = f.ConnectedTo->AsInteger();
    r.WireId = f.WireId->AsInteger();
    r.ConsumerId = f.ConsumerId->AsInteger();
    r.Main = f.Main->AsBoolean();
    r.Section = f.Section->AsBoolean();
    r.TrunkHead = f.TrunkHead->AsBoolean();
    r.Alias = f.Alias->AsString();
    r.TableName = f.TableName->AsString();
    if (SchemeRow::IsConsumerType(r.Type)) {
        r.Name = f.Name->AsString();
        r.RouteLength = f.RouteLength->AsFloat();
        r.Power = r.Type == 4 ? f.Pp->AsFloat() : f.PowerA->AsFloat() + f.PowerB->AsFloat() + f.PowerC->AsFloat();
        r.Current = f.Ip->AsFloat();
    }
    return r;
}

}  // namespace

SchemeRows SchemeRows::Read()
{
    TClientDataSet* bde = FormBase->BDEClient;
    bde->OpenIfClosed();
    bde->SetIndexFieldNames(QStringLiteral("id"));
    const RowFields fields(bde);
    SchemeRows rows;
    rows.rows_.reserve(size_t(std::max(0, bde->RecordCount())));
    for (bde->First(); !bde->Eof(); bde->Next()) {
        rows.rows_.push_back(ReadRow(fields));
        rows.maxX_ = std::max(rows.maxX_, rows.rows_.back().XConnect);
        rows.maxY_ = std::max(rows.maxY_, rows.rows_.back().YConnect);
    }
    return rows;
}

SchemeRow SchemeRows::ReadCurrent() { return ReadRow(RowFields(FormBase->BDEClient)); }

const SchemeRow* SchemeRows::Find(int id) const
{
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), id,
                                     [](const SchemeRow& row, int key) { return row.Id < key; });
    return it != rows_.end() && it->Id == id ? &*it : nullptr;
}

SchemeRow* SchemeRows::Find(int id) { return const_cast<SchemeRow*>(std::as_const(*this).Find(id)); }
