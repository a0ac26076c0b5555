#include "platform/ClientDataSet.h"
#include "platform/Cp1251.h"

#include <algorithm>

// --- Values ---

int TClientDataSet::CompareValues(const QVariant& a, const QVariant& b, TFieldType type)
{
    // Null sorts first and equals only null.
    if (!a.isValid())
        return b.isValid() ? -1 : 0;
    if (!b.isValid())
        return 1;
    switch (type) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
    case TFieldType::ftWord: {
        const qint64 x = AsInt(a), y = AsInt(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TFieldType::ftFloat: {
        const double x = AsReal(a), y = AsReal(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TFieldType::ftBoolean:
        return int(AsBool(a)) - int(AsBool(b));
    case TFieldType::ftString: {
        const int c = (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
                          ? QString::compare(*static_cast<const QString*>(a.constData()),
                                             *static_cast<const QString*>(b.constData()), Qt::CaseSensitive)
                          : QString::compare(AsText(a), AsText(b), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
    return 0;
}

// --- Change log ---

struct TClientDataSet::Change {
    enum Kind { Added, Modified, Removed, Cleared };
    Kind kind = Added;
    qint64 seq = 0;
    Row* row = nullptr;
    int naturalIndex = -1;                        // Added, Removed: place in the natural order
    std::vector<std::pair<int, QVariant>> old;    // Modified: previous values of the changed fields
    std::vector<Row*> rows;                       // Cleared: every row, in natural order
};

TClientDataSet::TClientDataSet(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

TClientDataSet::~TClientDataSet() = default;

QString TClientDataSet::Described() const
{
    return Name().isEmpty() ? QStringLiteral("набор данных") : QStringLiteral("набор данных %1").arg(Name());
}

// --- Definitions and activity ---

void TClientDataSet::SetFieldDefs(const QList<TFieldDef>& defs)
{
    if (active_)
        throw EDatabaseError(QStringLiteral("Определения полей можно менять только у закрытого набора данных (%1).")
                                 .arg(Described()));
    const QString problem = CheckDefinitions(defs);
    if (!problem.isEmpty())
        throw EDatabaseError(QStringLiteral("Определения полей отклонены (%1): %2.").arg(Described(), problem));
    defs_ = defs;
    autoIncField_ = -1;
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].DataType == TFieldType::ftAutoInc) {
            defs_[i].ReadOnly = true;
            autoIncField_ = i;
        }
    keyFields_.clear();
    RebuildFields();
}

int TClientDataSet::WidenStringFields(const QList<TFieldDef>& wider)
{
    int widened = 0;
    for (const TFieldDef& want : wider) {
        if (want.DataType != TFieldType::ftString)
            continue;
        const TField* field = FindField(want.Name);
        if (!field)
            continue;
        const int i = field->Index();
        if (defs_[i].DataType != TFieldType::ftString || defs_[i].Size >= want.Size)
            continue;
        defs_[i].Size = want.Size;
        ++widened;
    }
    return widened;
}

void TClientDataSet::CreateDataSet()
{
    if (defs_.isEmpty())
        throw EDatabaseError(QStringLiteral("Нельзя открыть набор данных: не заданы определения полей (%1).").arg(Described()));
    DropPending();
    ResetData();
    autoInc_ = 1;
    StartBrowsing();
}

void TClientDataSet::StartBrowsing()
{
    active_ = true;
    SetState(TDataSetState::dsBrowse);
    try {
        keyFields_ = ResolveIndex(indexNames_);
    } catch (const EDatabaseError&) {
        // The definitions lack a field of the index: natural order.
        indexNames_.clear();
        keyFields_.clear();
    }
    DropCachedOrders();
    InvalidateOrder();
    First();
}

void TClientDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TClientDataSet::Open()
{
    if (active_)
        return;
    if (!FileName.isEmpty())
        LoadFromFile(FileName);
    else
        CreateDataSet();
}

void TClientDataSet::Close()
{
    if (!active_)
        return;
    DropPending();
    ResetData();
    active_ = false;
    SetState(TDataSetState::dsInactive);
}

void TClientDataSet::ResetData()
{
    buffer_.clear();
    log_.clear();
    rows_.clear();
    order_.clear();
    DropCachedOrders();
    pool_.clear();
    orderDirty_ = true;
    current_ = nullptr;
    posValid_ = false;
    nextOrd_ = 0;
    eof_ = bof_ = true;
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    DropPending();
    if (rows_.empty())
        return;
    Change change;
    change.kind = Change::Cleared;
    change.rows = rows_;
    for (Row* row : rows_)
        row->alive = false;
    rows_.clear();
    order_.clear();
    DropCachedOrders();
    orderDirty_ = true;
    Log(std::move(change));
    SetCursor(nullptr);
    eof_ = bof_ = true;
}

void TClientDataSet::CheckActive() const
{
    if (!active_)
        throw EDatabaseError(QStringLiteral("Операция невозможна: %1 закрыт.").arg(Described()));
}

void TClientDataSet::CheckBrowseMode()
{
    const auto s = State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert)
        Post();
}

void TClientDataSet::DropPending()
{
    const auto s = State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert)
        Cancel();
}

// --- Order ---

int TClientDataSet::CompareRows(const Row* a, const Row* b) const
{
    for (const int f : keyFields_) {
        const int c = CompareValues(a->values[f], b->values[f], defs_[f].DataType);
        if (c != 0)
            return c;
    }
    return a->ord < b->ord ? -1 : (a->ord > b->ord ? 1 : 0);
}

int TClientDataSet::CompareKeyPrefix(const Row* row, const std::vector<QVariant>& keys) const
{
    for (size_t j = 0; j < keys.size(); ++j) {
        const int f = keyFields_[j];
        const int c = CompareValues(row->values[f], keys[j], defs_[f].DataType);
        if (c != 0)
            return c;
    }
    return 0;
}

const std::vector<TClientDataSet::Row*>& TClientDataSet::View() const
{
    if (keyFields_.empty())
        return rows_;
    if (orderDirty_) {
        order_ = rows_;
        std::sort(order_.begin(), order_.end(),
                  [this](const Row* a, const Row* b) { return CompareRows(a, b) < 0; });
        orderDirty_ = false;
        posValid_ = false;
    }
    return order_;
}

int TClientDataSet::FindInView(const Row* row) const
{
    const auto& view = View();
    auto it = std::lower_bound(view.begin(), view.end(), row,
                               [this](const Row* a, const Row* b) { return CompareRows(a, b) < 0; });
    if (it != view.end() && *it == row)
        return int(it - view.begin());
    // The order is a strict total one, so this is reached only if a row
    // changed behind the index's back; find it the slow way rather than lose it.
    auto found = std::find(view.begin(), view.end(), row);
    return found == view.end() ? -1 : int(found - view.begin());
}

int TClientDataSet::ViewPos() const
{
    if (!current_)
        return -1;
    if (!posValid_) {
        pos_ = FindInView(current_);
        posValid_ = true;
    }
    return pos_;
}

int TClientDataSet::NaturalIndex(const Row* row) const
{
    auto it = std::lower_bound(rows_.begin(), rows_.end(), row,
                               [](const Row* a, const Row* b) { return a->ord < b->ord; });
    if (it != rows_.end() && *it == row)
        return int(it - rows_.begin());
    auto found = std::find(rows_.begin(), rows_.end(), row);
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

void TClientDataSet::PlaceInOrder(Row* row)
{
    posValid_ = false;
    if (keyFields_.empty() || orderDirty_)
        return;
    auto it = std::lower_bound(order_.begin(), order_.end(), row,
                               [this](const Row* a, const Row* b) { return CompareRows(a, b) < 0; });
    order_.insert(it, row);
}

void TClientDataSet::RemoveFromOrder(Row* row)
{
    posValid_ = false;
    if (keyFields_.empty() || orderDirty_)
        return;
    const int i = FindInView(row);
    if (i >= 0)
        order_.erase(order_.begin() + i);
}

void TClientDataSet::RenumberNatural()
{
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->ord = qint64(i);
    nextOrd_ = qint64(rows_.size());
}

void TClientDataSet::InvalidateOrder()
{
    orderDirty_ = true;
    posValid_ = false;
}

void TClientDataSet::DropCachedOrders() { cachedOrders_.clear(); }

void TClientDataSet::ParkCurrentOrder()
{
    if (keyFields_.empty() || orderDirty_)
        return;
    const size_t kMaxCached = 16;
    if (cachedOrders_.size() >= kMaxCached)
        cachedOrders_.erase(cachedOrders_.begin());
    cachedOrders_.push_back({keyFields_, std::move(order_), changeCount_});
    order_.clear();
    orderDirty_ = true;
}

bool TClientDataSet::TakeCachedOrder()
{
    for (auto it = cachedOrders_.begin(); it != cachedOrders_.end(); ++it) {
        if (it->keyFields != keyFields_)
            continue;
        bool current = true;
        for (const int f : keyFields_)
            if (f < int(fieldChangedAt_.size()) && fieldChangedAt_[f] > it->builtAt)
                current = false;
        if (current) {
            order_ = std::move(it->order);
            orderDirty_ = false;
            posValid_ = false;
        }
        cachedOrders_.erase(it);
        return current;
    }
    return false;
}

bool TClientDataSet::KeyChanged(const Row* row, const std::vector<QVariant>& values) const
{
    for (const int f : keyFields_)
        if (CompareValues(row->values[f], values[f], defs_[f].DataType) != 0)
            return true;
    return false;
}

int TClientDataSet::ResolveField(const QString& name) const
{
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name == name)
            return i;
    // Field names of an index list are matched without regard to case when
    // no field has the exact name ("idText" names the field IdText).
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw EDatabaseError(QStringLiteral("Поле \"%1\" не найдено (%2).").arg(name, Described()));
}

std::vector<int> TClientDataSet::ResolveIndex(const QString& names) const
{
    std::vector<int> fields;
    const auto parts = names.split(u';');
    for (const QString& part : parts) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            fields.push_back(ResolveField(name));
    }
    return fields;
}

void TClientDataSet::SetIndexFieldNames(const QString& names)
{
    if (!active_) {
        indexNames_ = names;
        keyFields_.clear();
        return;
    }
    CheckBrowseMode();
    if (names == indexNames_)
        return;  // the same list: nothing to resolve or reorder
    std::vector<int> fields = ResolveIndex(names);
    indexNames_ = names;
    if (fields == keyFields_)
        return;
    ParkCurrentOrder();
    keyFields_ = std::move(fields);
    if (!TakeCachedOrder())
        InvalidateOrder();
    eof_ = bof_ = rows_.empty();
}

// --- Navigation ---

void TClientDataSet::SetCursor(Row* row)
{
    current_ = row;
    posValid_ = false;
}

void TClientDataSet::MoveToEnd(bool last)
{
    CheckActive();
    CheckBrowseMode();
    const auto& view = View();
    if (view.empty()) {
        SetCursor(nullptr);
        eof_ = bof_ = true;
        return;
    }
    current_ = last ? view.back() : view.front();
    pos_ = last ? int(view.size()) - 1 : 0;
    posValid_ = true;
    bof_ = !last;
    eof_ = last;
}

void TClientDataSet::First() { MoveToEnd(false); }

void TClientDataSet::Last() { MoveToEnd(true); }

void TClientDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    const auto& view = View();
    if (view.empty()) {
        eof_ = bof_ = true;
        return;
    }
    const int p = ViewPos();
    if (p + 1 < int(view.size())) {
        current_ = view[p + 1];
        pos_ = p + 1;
        posValid_ = true;
        eof_ = false;
    } else {
        eof_ = true;
    }
    bof_ = false;
}

void TClientDataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
    const auto& view = View();
    if (view.empty()) {
        eof_ = bof_ = true;
        return;
    }
    const int p = ViewPos();
    if (p > 0) {
        current_ = view[p - 1];
        pos_ = p - 1;
        posValid_ = true;
        bof_ = false;
    } else {
        bof_ = true;
    }
    eof_ = false;
}

bool TClientDataSet::Eof() const { return !active_ || eof_; }
bool TClientDataSet::Bof() const { return !active_ || bof_; }

int TClientDataSet::RecordCount() const
{
    CheckActive();
    return int(rows_.size());
}

int TClientDataSet::RecNo() const
{
    CheckActive();
    return current_ ? ViewPos() + 1 : 0;
}

bool TClientDataSet::FindKey(const QVariantList& keys)
{
    CheckActive();
    CheckBrowseMode();
    if (keyFields_.empty())
        throw EDatabaseError(QStringLiteral("Поиск по ключу невозможен: не задан список полей индекса (%1).")
                                 .arg(Described()));
    if (keys.isEmpty() || keys.size() > int(keyFields_.size()))
        throw EDatabaseError(QStringLiteral("Поиск по ключу: задано значений %1, а полей индекса \"%2\" — %3.")
                                 .arg(keys.size()).arg(indexNames_).arg(keyFields_.size()));
    std::vector<QVariant> key;
    key.reserve(keys.size());
    for (int j = 0; j < keys.size(); ++j) {
        const TFieldDef& def = defs_[keyFields_[j]];
        // A text longer than its field matches no row; it must not be cut
        // to the field's width and then match a shorter text.
        if (def.DataType == TFieldType::ftString && def.Size > 0 && keys[j].typeId() == QMetaType::QString
            && keys[j].toString().size() > def.Size)
            return false;
        key.push_back(Coerce(def, keys[j]));
    }
    const auto& view = View();
    auto it = std::lower_bound(view.begin(), view.end(), key,
                               [this](const Row* row, const std::vector<QVariant>& k) {
                                   return CompareKeyPrefix(row, k) < 0;
                               });
    if (it == view.end() || CompareKeyPrefix(*it, key) != 0)
        return false;
    current_ = *it;
    pos_ = int(it - view.begin());
    posValid_ = true;
    eof_ = bof_ = false;
    return true;
}

// --- Editing ---

void TClientDataSet::Edit()
{
    CheckActive();
    const auto s = State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert)
        return;
    if (!current_) {
        // Editing an empty dataset starts a new row, as the platform does.
        Append();
        return;
    }
    buffer_ = current_->values;
    SetState(TDataSetState::dsEdit);
}

void TClientDataSet::StartInsert(bool atCurrent)
{
    CheckActive();
    CheckBrowseMode();
    buffer_.assign(defs_.size(), QVariant());
    if (autoIncField_ >= 0)
        buffer_[autoIncField_] = QVariant::fromValue<qint64>(autoInc_);
    insertAtCurrent_ = atCurrent && current_ != nullptr;
    SetState(TDataSetState::dsInsert);
}

void TClientDataSet::Append() { StartInsert(false); }
void TClientDataSet::Insert() { StartInsert(true); }

void TClientDataSet::Post()
{
    CheckActive();
    if (State() == TDataSetState::dsEdit) {
        Row* row = current_;
        Change change;
        change.kind = Change::Modified;
        change.row = row;
        for (int i = 0; i < int(buffer_.size()); ++i)
            if (CompareValues(row->values[i], buffer_[i], defs_[i].DataType) != 0)
                change.old.emplace_back(i, row->values[i]);
        if (!change.old.empty()) {
            fieldChangedAt_.resize(defs_.size(), 0);
            for (const auto& changed : change.old)
                fieldChangedAt_[changed.first] = ++changeCount_;
            const bool keyChanged = KeyChanged(row, buffer_);
            if (keyChanged)
                RemoveFromOrder(row);
            row->values = std::move(buffer_);
            if (keyChanged)
                PlaceInOrder(row);
            Log(std::move(change));
        }
        buffer_.clear();
        SetState(TDataSetState::dsBrowse);
        eof_ = bof_ = false;
        return;
    }
    if (State() != TDataSetState::dsInsert)
        return;
    auto owned = std::make_unique<Row>();
    Row* row = owned.get();
    row->values = std::move(buffer_);
    buffer_.clear();
    row->alive = true;
    if (autoIncField_ >= 0) {
        row->values[autoIncField_] = QVariant::fromValue<qint64>(autoInc_);
        ++autoInc_;
    }
    int natural;
    if (insertAtCurrent_ && current_) {
        natural = NaturalIndex(current_);
        rows_.insert(rows_.begin() + natural, row);
        RenumberNatural();
    } else {
        row->ord = nextOrd_++;
        natural = int(rows_.size());
        rows_.push_back(row);
    }
    pool_.push_back(std::move(owned));
    DropCachedOrders();
    PlaceInOrder(row);
    Change change;
    change.kind = Change::Added;
    change.row = row;
    change.naturalIndex = natural;
    Log(std::move(change));
    SetState(TDataSetState::dsBrowse);
    SetCursor(row);
    eof_ = bof_ = false;
}

void TClientDataSet::Cancel()
{
    const auto s = State();
    if (s != TDataSetState::dsEdit && s != TDataSetState::dsInsert)
        return;
    buffer_.clear();
    SetState(TDataSetState::dsBrowse);
}

void TClientDataSet::Delete()
{
    CheckActive();
    if (State() == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (!current_)
        throw EDatabaseError(QStringLiteral("Невозможно удалить запись: %1 пуст.").arg(Described()));
    Cancel();
    Row* row = current_;
    const auto& view = View();
    const int p = ViewPos();
    Row* next = nullptr;
    if (p + 1 < int(view.size()))
        next = view[p + 1];
    else if (p > 0)
        next = view[p - 1];
    const int natural = NaturalIndex(row);
    RemoveFromOrder(row);
    DropCachedOrders();
    rows_.erase(rows_.begin() + natural);
    row->alive = false;
    Change change;
    change.kind = Change::Removed;
    change.row = row;
    change.naturalIndex = natural;
    Log(std::move(change));
    SetCursor(next);
    eof_ = bof_ = rows_.empty();
}

QVariant TClientDataSet::GetFieldValue(int index) const
{
    CheckActive();
    if (index < 0 || index >= defs_.size())
        throw EDatabaseError(QStringLiteral("Нет поля с номером %1 (%2).").arg(index).arg(Described()));
    const auto s = State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert)
        return buffer_[index];
    return current_ ? current_->values[index] : QVariant();
}

void TClientDataSet::CheckEditing(int index) const
{
    CheckActive();
    if (index < 0 || index >= defs_.size())
        throw EDatabaseError(QStringLiteral("Нет поля с номером %1 (%2).").arg(index).arg(Described()));
    const TFieldDef& def = defs_[index];
    if (def.ReadOnly || def.DataType == TFieldType::ftAutoInc)
        throw EDatabaseError(QStringLiteral("Поле \"%1\" доступно только для чтения (%2).").arg(def.Name, Described()));
    const auto s = State();
    if (s != TDataSetState::dsEdit && s != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("Поле \"%1\" нельзя изменить: %2 не в режиме правки или добавления.")
                                 .arg(def.Name, Described()));
}

void TClientDataSet::SetFieldValue(int index, const QVariant& value)
{
    CheckEditing(index);
    buffer_[index] = Coerce(defs_[index], value);
}

// --- Change log ---

void TClientDataSet::Log(Change&& change)
{
    change.seq = ++seq_;
    log_.push_back(std::move(change));
}

int TClientDataSet::SavePoint()
{
    if (active_)
        CheckBrowseMode();
    return int(seq_);
}

void TClientDataSet::Undo(Change& change)
{
    // Changes are undone newest first, so the natural order is exactly as it
    // was right after the change and its recorded place is still right.
    auto at = [this](int index, Row* row) {
        if (index >= 0 && index < int(rows_.size()) && rows_[index] == row)
            return index;
        auto it = std::find(rows_.begin(), rows_.end(), row);
        return it == rows_.end() ? -1 : int(it - rows_.begin());
    };
    switch (change.kind) {
    case Change::Added: {
        const int i = at(change.naturalIndex, change.row);
        if (i >= 0)
            rows_.erase(rows_.begin() + i);
        change.row->alive = false;
        break;
    }
    case Change::Modified:
        for (auto& [field, value] : change.old)
            change.row->values[field] = std::move(value);
        break;
    case Change::Removed: {
        const int i = std::clamp(change.naturalIndex, 0, int(rows_.size()));
        rows_.insert(rows_.begin() + i, change.row);
        change.row->alive = true;
        break;
    }
    case Change::Cleared:
        rows_ = change.rows;
        for (Row* row : rows_)
            row->alive = true;
        break;
    }
}

void TClientDataSet::SetSavePoint(int marker)
{
    CheckActive();
    DropPending();
    if (marker < 0 || marker > seq_)
        throw EDatabaseError(QStringLiteral("Точка сохранения %1 не относится к данным (%2).").arg(marker).arg(Described()));
    bool changed = false;
    while (!log_.empty() && log_.back().seq > marker) {
        Undo(log_.back());
        log_.pop_back();
        changed = true;
    }
    if (!changed)
        return;
    RenumberNatural();
    DropCachedOrders();
    InvalidateOrder();
    if (!current_ || !current_->alive)
        First();
    else
        eof_ = bof_ = false;
}

// --- Definitions check ---

namespace {
// Field names become attribute names of the packet's rows.
bool isXmlName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.front();
    if (!first.isLetter() && first != u'_')
        return false;
    for (const QChar c : name)
        if ((!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.') || !Cp1251::CanEncode(c))
            return false;
    return true;
}
}  // namespace

QString TClientDataSet::CheckDefinitions(const QList<TFieldDef>& defs)
{
    if (defs.isEmpty())
        return QStringLiteral("не задано ни одного поля");
    QStringList seen;
    int counters = 0;
    for (const TFieldDef& def : defs) {
        if (!isXmlName(def.Name))
            return QStringLiteral("имя поля \"%1\" недопустимо").arg(def.Name);
        if (seen.contains(def.Name))
            return QStringLiteral("поле \"%1\" объявлено дважды").arg(def.Name);
        seen.append(def.Name);
        if (def.DataType == TFieldType::ftString && def.Size <= 0)
            return QStringLiteral("у текстового поля \"%1\" не задана длина").arg(def.Name);
        if (def.DataType == TFieldType::ftAutoInc && ++counters > 1)
            return QStringLiteral("полей-счётчиков больше одного");
    }
    return QString();
}
