#include "scheme/ProjectTreeRows.h"

#include "data/ProjectDatasets.h"
#include "platform/DataSet.h"

#include <QHash>

#include <limits>

namespace ProjectTreeRows {

namespace {

// A row without a Type is of no kind: a null must not read as a complete
// switchgear (0).
constexpr int NoType = std::numeric_limits<int>::min();

// The fields the walk reads, looked up once.
struct RowFields {
    explicit RowFields(TDataSet* t)
        : id(t->FieldByName(QStringLiteral("id"))),
          type(t->FieldByName(QStringLiteral("Type"))),
          mainShield(t->FieldByName(QStringLiteral("MainShield"))),
          parent(t->FieldByName(QStringLiteral("Parent"))),
          parentShield(t->FieldByName(QStringLiteral("ParentShield"))),
          tableName(t->FieldByName(QStringLiteral("TableName"))),
          name(t->FieldByName(QStringLiteral("Name"))),
          alias(t->FieldByName(QStringLiteral("Alias"))),
          countInFider(t->FieldByName(QStringLiteral("CountInFider"))),
          lengthRoute(t->FieldByName(QStringLiteral("LengthRoute")))
    {
    }
    int Type() const { return type->IsNull() ? NoType : type->AsInteger(); }

    TField* id;
    TField* type;
    TField* mainShield;
    TField* parent;
    TField* parentShield;
    TField* tableName;
    TField* name;
    TField* alias;
    TField* countInFider;
    TField* lengthRoute;
};

// An element row read, before it has a place in the tree.
struct Element {
    std::unique_ptr<RecDataProject> record;
    int parentRow = 0;  // row id of the switchboard it hangs under (not for a main one)
    std::vector<int> children;  // indexes of the elements hanging under it, in row order
};

std::unique_ptr<RecDataProject> recordOf(const RowFields& f, int type)
{
    auto r = std::make_unique<RecDataProject>();
    const int id = f.id->AsInteger();
    const bool main = f.mainShield->AsBoolean();
    r->TableName = f.tableName->AsString();
    r->Name = f.name->AsString();
    r->Alias = f.alias->AsString();
    r->MainShield = main;
    r->CountInFider = f.countInFider->AsInteger();
    r->LengthRoute = f.lengthRoute->AsFloat();
    r->LengthRoute2 = r->LengthRoute;
    r->Type = type;
    if (main || IsShield(type))
        r->idShield = id;
    else
        r->idConsumer = id;
    return r;
}

}  // namespace

bool IsShield(int type)
{
    return type == ElementType::Shield || type == ElementType::Kpy;
}

bool HasNode(int type)
{
    switch (type) {
    case ElementType::Shield:
    case ElementType::Kpy:
    case ElementType::TechnoGroup:
    case ElementType::LightingGroup:
    case ElementType::SocketGroup:
    case ElementType::PowerShield:
        return true;
    default:
        return false;
    }
}

int ShieldNumberOf(const QString& alias)
{
    static const QString prefix = QStringLiteral("Щит");
    if (!alias.startsWith(prefix) || alias.size() == prefix.size())
        return -1;
    const QStringView digits = QStringView(alias).mid(prefix.size());
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return -1;
    bool ok = false;
    const int n = digits.toInt(&ok);
    // A number past the counter's range cannot be repeated by it.
    return ok ? n : -1;
}

Walk Collect(TDataSet* bde)
{
    Walk walk;
    bde->OpenIfClosed();
    bde->SetIndexFieldNames(QStringLiteral("id"));
    const RowFields f(bde);

    std::vector<Element> elements;
    std::vector<int> mains;
    QHash<int, int> shieldByRow;  // switchboard row id -> element index
    for (bde->First(); !bde->Eof(); bde->Next()) {
        const int type = f.Type();
        if (!HasNode(type))
            continue;
        Element e;
        e.record = recordOf(f, type);
        if (IsShield(type))
            walk.LargestShieldNumber = std::max(walk.LargestShieldNumber, ShieldNumberOf(e.record->Alias));
        const int index = int(elements.size());
        if (e.record->MainShield)
            mains.push_back(index);
        else
            e.parentRow = IsShield(type) ? f.parentShield->AsInteger() : f.parent->AsInteger();
        if (e.record->idShield != 0)
            shieldByRow.insert(e.record->idShield, index);
        elements.push_back(std::move(e));
    }

    for (int i = 0; i < int(elements.size()); ++i) {
        if (elements[i].record->MainShield)
            continue;
        const auto parent = shieldByRow.constFind(elements[i].parentRow);
        if (parent != shieldByRow.constEnd())
            elements[*parent].children.push_back(i);
    }

    // Depth first from each main switchboard. Main switchboards are nobody's
    // children and every other element has one parent, so each element is
    // reached at most once and a cycle, which no main switchboard reaches,
    // is never entered.
    walk.Nodes.reserve(elements.size());
    std::vector<std::pair<int, int>> stack;  // element index, parent node index
    for (int main : mains) {
        stack.emplace_back(main, -1);
        while (!stack.empty()) {
            const auto [index, parentNode] = stack.back();
            stack.pop_back();
            Element& e = elements[index];
            const int node = int(walk.Nodes.size());
            walk.Nodes.push_back({std::move(e.record), parentNode});
            for (auto child = e.children.rbegin(); child != e.children.rend(); ++child)
                stack.emplace_back(*child, node);
        }
    }
    return walk;
}

}  // namespace ProjectTreeRows
