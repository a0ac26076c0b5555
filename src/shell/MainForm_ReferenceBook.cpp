// "Справочник": the demand-factor tables of the reference book, shown in
// KcBaseForm. Each entry gives the viewer its title and column headings and
// loads one text table of <program folder>/ReferenceBook into its grid.
#include "shell/MainForm.h"

#include "coefficients/KcBase.h"
#include "coefficients/ReferenceTable.h"
#include "platform/AppPaths.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Column headings of the tables. "Kс": Latin K, Cyrillic es.
enum HeaderSet { A, B, C, D, E, F, G, H };

// The enum value is used directly as an index, so A picks the first list and H the eighth. The
// returned reference points into a static list and stays valid after the call. No range check is
// made, so a set passed in must be one of the eight enum values.
const QStringList& Headings(HeaderSet set)
{
    // The order here must follow HeaderSet exactly. For example, C has the value 2 and so takes
    // the third list, the one for working lighting. A set may have a different number of headings:
    // H has three, the others two, and ShowReferenceEntry takes the column count of the grid from
    // that size.
    static const QList<QStringList> sets = {
        {QStringLiteral("Установленная мощность светильников "), QStringLiteral("Коэффициент спроса Kс")},
        {QStringLiteral("Заявленная мощность, кВт"), QStringLiteral("Коэффициент спроса (Kс)")},
        {QStringLiteral("установленная мощность рабочего освещения, кВт"), QStringLiteral("Коэффициент спроса (Kс)")},
        {QStringLiteral("Количество электроприемников , шт."), QStringLiteral("Коэффициент спроса (Kс)")},
        {QStringLiteral("Количество посудомоечных машин"), QStringLiteral("Коэффициент спроса (Kс)")},
        {QStringLiteral("Число лифтовых установок"), QStringLiteral("Коэффициент спроса (Kс)")},
        {QStringLiteral("Количество розеток"), QStringLiteral("Коэффициент спроса (Kс)")},
        {QStringLiteral("Коэффициент спроса (групповые сети)"), QStringLiteral("Коэффициент спроса (питающие сети)"),
         QStringLiteral("Коэффициент спроса (вводы зданий)")}};
    return sets[set];
}

// Title shared by the five entries 13 to 17. The percentage range that tells them apart stands
// only in their menu captions, so the viewer shows the same title for all five.
const QString kOffices = QStringLiteral(
    "Зданий (помещений) управления, проектных и конструкторских организаций (без пищеблоков), гостиниц (без "
    "ресторанов), продовольственных и промтоварных магазинов, общеобразовательных школ, специальных учебных "
    "заведений и профессионально-технических училищ (без пищеблоков)");
// Title shared by entries 19 and 20, whose captions alone give the number of floors.
const QString kLifts = QStringLiteral("Пассажирских и грузовых лифтов, транспортеров");
// Used both as the title of entries 11 and 12 and as the caption of the submenu that holds them,
// so a change of wording shows in both places.
const QString kDishwashers = QStringLiteral("Посудомоечных машин");

}  // namespace

// The position of an entry in this list is its identity: BuildReferenceBookItems and the click
// handlers at the end refer to entries by number, from 0 to 33. An entry inserted in the middle
// shifts all those after it, and every such number must then be moved along. A new entry at the
// end leaves the existing numbers valid, but still needs its own menu item.
const QList<TForm1::ReferenceEntry>& TForm1::ReferenceEntries()
{
    // Each row gives, in order, the object name of the menu item, its caption, the title of the
    // viewer, the heading set and the table file. Several entries may share one file:
    // PowerEquipment_2_100_85.kvh serves entries 10, 13, 18 and 23, so an edit to that file
    // changes four tables. The list is built once, at the first call, which lets callers keep
    // references to its elements.
    static const QList<ReferenceEntry> entries = {
        {"N36", QStringLiteral("Общежития коридорного типа"),
         QStringLiteral("Коэффициенты спроса для общежитий коридорного типа"), A, QStringLiteral("Lighting_7k.kvh")},
        {"N40", QStringLiteral("Квартиры повышенной конфортности"),
         QStringLiteral("Коэффициенты спроса для квартир повышенной комфортности"), B,
         QStringLiteral("Lighting_7kpk.kvh")},
        {"N47", QStringLiteral("Гостинницы, спальные корпуса ..."),
         QStringLiteral("Гостиницы, спальные корпуса и административные помещения санаториев, домов отдыха, "
                        "пансионатов, турбаз, оздоровительных лагерей"),
         C, QStringLiteral("Lighting_1.kvh")},
        {"N30", QStringLiteral("Предприятия общесвенного питания ..."),
         QStringLiteral("Предприятия общественного питания, детские ясли-сады, учебно-производственные мастерские "
                        "профтехучилищ"),
         C, QStringLiteral("Lighting_2.kvh")},
        {"N49", QStringLiteral("Организации и учреждения управления, ..."),
         QStringLiteral("Организации и учреждения управления, учреждения финансирования, кредитования и "
                        "государственного страхования, общеобразовательные школы, специальные учебные заведения, "
                        "учебные здания профтехучилищ, предприятия бытового обслуживания, торговли, парикмахерские"),
         C, QStringLiteral("Lighting_3.kvh")},
        {"N51", QStringLiteral("Пректные, конструкторские организации, ..."),
         QStringLiteral("Проектные, конструкторские организации, научно-исследовательские институты"), C,
         QStringLiteral("Lighting_4.kvh")},
        {"N55", QStringLiteral("Актовые залы, конференц-залы, спортзалы"),
         QStringLiteral("Актовые залы, конференц-залы (освещение зала и президиума), спортзалы"), C,
         QStringLiteral("Lighting_5.kvh")},
        {"N57", QStringLiteral("Клубы и дома культуры"), QStringLiteral("Клубы и дома культуры"), C,
         QStringLiteral("Lighting_6.kvh")},
        {"N59", QStringLiteral("Кинотеатры"), QStringLiteral("Кинотеатры"), C, QStringLiteral("Lighting_7.kvh")},
        {"N62", QStringLiteral("Технологического оборудования предприятий общественного питания"),
         QStringLiteral("Технологического оборудования предприятий общественного питания, пищеблоков в "
                        "общественных зданиях"),
         D, QStringLiteral("PowerEquipment_1.kvh")},
        {"N64", QStringLiteral("Механического оборудования предприятий общественного питания "),
         QStringLiteral("Механического оборудования предприятий общественного питания, пищеблоков общественных "
                        "зданий другого назначения, предприятий торговли"),
         D, QStringLiteral("PowerEquipment_2_100_85.kvh")},
        {"N71", QStringLiteral("Холодного водоснабжения"), kDishwashers, E, QStringLiteral("PowerEquipment_3_xv.kvh")},
        {"N73", QStringLiteral("Горячего водоснабжения"), kDishwashers, E, QStringLiteral("PowerEquipment_3_gv.kvh")},
        {"N100852", QStringLiteral("100 - 85 %"), kOffices, D, QStringLiteral("PowerEquipment_2_100_85.kvh")},
        {"N84751", QStringLiteral("84 - 75 %"), kOffices, D, QStringLiteral("PowerEquipment_2_84_75.kvh")},
        {"N74501", QStringLiteral("74 - 50 %"), kOffices, D, QStringLiteral("PowerEquipment_2_74_50.kvh")},
        {"N49251", QStringLiteral("49 - 25 %"), kOffices, D, QStringLiteral("PowerEquipment_2_49_25.kvh")},
        {"N241", QStringLiteral("24 % и менее"), kOffices, D, QStringLiteral("PowerEquipment_2_24.kvh")},
        {"N77", QStringLiteral("Сантехнического и холодильного оборудования"),
         QStringLiteral("Сантехнического и холодильного оборудования, холодильных установок систем "
                        "кондиционирования воздуха"),
         D, QStringLiteral("PowerEquipment_2_100_85.kvh")},
        {"N121", QStringLiteral("До 12 этажей"), kLifts, F, QStringLiteral("PowerEquipment_Lift_12.kvh")},
        {"N122", QStringLiteral("От 12 и свыше"), kLifts, F, QStringLiteral("PowerEquipment_Lift_13.kvh")},
        {"N82", QStringLiteral("Электроприводы сценических механизмов"),
         QStringLiteral("Электроприводы сценических механизмов"), D, QStringLiteral("PowerEquipment_8.kvh")},
        {"N84", QStringLiteral("Вычеслительные машины (без технологического кондиционирования) "),
         QStringLiteral("Вычислительных машин (без технологического кондиционирования)"), D,
         QStringLiteral("PowerEquipment_9.kvh")},
        {"N86", QStringLiteral("Технологического кондиционирования вычислительных машин"),
         QStringLiteral("Технологического кондиционирования вычислительных машин"), D,
         QStringLiteral("PowerEquipment_2_100_85.kvh")},
        {"N88", QStringLiteral("Металлообрабатывающих  и деревообрабатывающих станков"),
         QStringLiteral("Металлообрабатывающих и деревообрабатывающих станков в мастерских"), D,
         QStringLiteral("PowerEquipment_11.kvh")},
        {"N90", QStringLiteral("Множительной техники, фотолабораторий"),
         QStringLiteral("Множительной техники, фотолабораторий"), D, QStringLiteral("PowerEquipment_12.kvh")},
        {"N92", QStringLiteral("Лабороторного и учебного оборудования общеобразовательных школ"),
         QStringLiteral("Лабораторного и учебного оборудования общеобразовательных школ, профессионально-технических "
                        "училищ, средних специальных учебных заведений"),
         D, QStringLiteral("PowerEquipment_13.kvh")},
        {"N94", QStringLiteral("Учебно - производственных мастерских"),
         QStringLiteral("Учебно-производственных мастерских профессионально-технических училищ, общеобразовательных "
                        "школ и специальных учебных заведений"),
         D, QStringLiteral("PowerEquipment_14.kvh")},
        {"N96", QStringLiteral("Технологическое оборудование парикмахерских"),
         QStringLiteral("Технологического оборудования парикмахерских, ателье, мастерских, комбинатов бытового "
                        "обслуживания, предприятий торговли, медицинских кабинетов"),
         D, QStringLiteral("PowerEquipment_15.kvh")},
        {"N98", QStringLiteral("Технологическое оборудование фабрик химчиски и прачечных"),
         QStringLiteral("Технологического оборудования фабрик химчистки и прачечных"), D,
         QStringLiteral("PowerEquipment_16.kvh")},
        {"N100", QStringLiteral("Руко - и полотенцесушителей"), QStringLiteral("Руко - и полотенцесушителей"), D,
         QStringLiteral("PowerEquipment_17.kvh")},
        {"N103", QStringLiteral("Жилых зданий"), QStringLiteral("Розетки жилых зданий"), G,
         QStringLiteral("Rozetka_1.kvh")},
        {"N106", QStringLiteral("Организации и учреждения управления"),
         QStringLiteral("Организации и учреждения управления, проектные и конструкторские организации, "
                        "научно-исследовательские институты, учреждения финансирования, кредитования и "
                        "государственного страхования, общеобразовательные школы, специальные учебные заведения, "
                        "учебные здания профтехучилищ"),
         H, QStringLiteral("Rozetka_2.kvh")},
        {"N108", QStringLiteral("Гостиницы, обеденные залы ресторанов"),
         QStringLiteral("Гостиницы1, обеденные залы ресторанов, кафе и столовых, предприятия бытового обслуживания, "
                        "библиотеки, архивы"),
         H, QStringLiteral("Rozetka_3.kvh")}};
    return entries;
}

namespace {

// The new menu belongs to its parent, as QMenu::addMenu makes it, so nobody has to delete it here.
// The name becomes the Qt object name, by which the menu can be looked up, and is not shown to the
// user.
QMenu* AddSubmenu(QMenu* parent, const char* name, const QString& title)
{
    QMenu* menu = parent->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

// Three submenus; every two neighbouring items of a submenu, and the
// submenus themselves, are parted by a separator.
void TForm1::BuildReferenceBookItems()
{
    // Collects the items in the order they are added. As the calls below add entries 0 to 33 in
    // rising order, the position in this list equals the entry number, which the tooltip lines at
    // the end depend on.
    const QList<ReferenceEntry>& entries = ReferenceEntries();
    QList<QAction*> items;
    // Captures by reference, which is fine because it is called only while this method runs.
    auto add = [&](QMenu* menu, int entry) {
        // The separator goes before an item and only if the menu already holds something, so no
        // menu starts or ends with one. With three items the menu gets two separators.
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        QAction* item = menu->addAction(entries[entry].Caption);
        item->setObjectName(QString::fromLatin1(entries[entry].Name));
        // The entry number is captured by value because the click comes long after this method has
        // returned. With the form as context object, the connection ends when the form is
        // destroyed.
        connect(item, &QAction::triggered, this, [this, entry] { ShowReferenceEntry(entry); });
        items << item;
    };
    // Follows the same separator rule as add, but for a submenu. A submenu counts as an action of
    // its parent, so whatever is added to the parent after it is parted from it too.
    auto addMenu = [](QMenu* parent, const char* name, const QString& title) {
        if (!parent->actions().isEmpty())
            parent->addSeparator();
        return AddSubmenu(parent, name, title);
    };

    // The first submenu of Reference1 takes entries 0 to 8, the lighting tables. If Reference1
    // already has items of its own, a separator comes before it.
    QMenu* lighting = addMenu(Reference1, "N35", QStringLiteral("Таблицы коэффициентов спроса для осветительной сети"));
    for (int i = 0; i <= 8; ++i)
        add(lighting, i);
    // The power submenu mixes direct items with three nested submenus. The order of the calls is
    // the order on screen, so the nested ones are created between the items they stand between.
    QMenu* power = addMenu(Reference1, "N60", QStringLiteral("Таблицы коэффициентов спроса для силовых линий"));
    add(power, 9);
    add(power, 10);
    QMenu* dishwashers = addMenu(power, "N70", kDishwashers);
    add(dishwashers, 11);
    add(dishwashers, 12);
    QMenu* offices = addMenu(power, "N75", QStringLiteral("Зданий управления, пректных и конструкторских организаций, ..."));
    // Entries 13 to 17 are the five percentage ranges, from the highest down.
    for (int i = 13; i <= 17; ++i)
        add(offices, i);
    // Goes into the power submenu itself, between the offices and the lifts, and keeps the entries
    // added in rising order.
    add(power, 18);
    QMenu* lifts = addMenu(power, "N79", QStringLiteral("Пасажирских и грузовых лифтов, транспортеров "));
    add(lifts, 19);
    add(lifts, 20);
    // The ten entries 21 to 30 follow the lifts directly in the power submenu.
    for (int i = 21; i <= 30; ++i)
        add(power, i);
    // Entry 31, for dwellings, sits directly in this submenu, while 32 and 33 go one level deeper.
    QMenu* sockets = addMenu(Reference1, "N102", QStringLiteral("Таблицы коэффициентов спроса для розеточной сети"));
    add(sockets, 31);
    QMenu* publicBuildings = addMenu(sockets, "N105", QStringLiteral("Общественных зданий"));
    add(publicBuildings, 32);
    add(publicBuildings, 33);
    // Item 2 is entry 2, N47, whose caption is cut short with dots. This holds only as long as the
    // entries are added above in rising order with none left out.
    items[2]->setStatusTip(QStringLiteral("Готинницы, спальные корпуса"));
    items[2]->setToolTip(QStringLiteral("Готинницы, спальные корпуса"));
}

// Passes straight on to ReferenceTable. ReadReferenceTable takes a result of 0 as the end of the
// file and any other value as a line to put in the grid.
int TForm1::ReadTextLine(QIODevice& file, QString& text)
{
    return ReferenceTable::ReadTextLine(file, text);
}

// Fills the grid from row 1 down and expects it as ShowReferenceEntry leaves it: headings in row
// 0, one blank row 1, and the columns already set. Returns false, with the grid untouched, when
// the file cannot be opened; a file that opens but has no rows still returns true.
bool TForm1::ReadReferenceTable(const QString& fileName)
{
    // Read by its full path: the process's current folder is the user's
    // and stays as it was.
    QFile file(ReferenceTable::PathOf(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString line;
    int row = 1;
    bool first = true;
    while (ReadTextLine(file, line) != 0) {
        // The first line goes into the blank row 1 that is already there; each later line adds a
        // row of its own. With two rows in the grid, the second line gets row 2 and the count
        // becomes 3, the third line gets row 3, and so on.
        if (!first) {
            row = KcBaseForm->StringGrid1->rowCount();
            KcBaseForm->SetRowCount(row + 1);
        }
        // Stays true if the loop never ran, which is how the code below knows that the file had no
        // rows.
        first = false;
        KcBaseForm->SetRowCells(row, ReferenceTable::SplitRow(line));
    }
    // A file without rows is a table nobody filled: say so rather than show
    // its headings over an empty row.
    KcBaseForm->ShowTableEmpty(first);
    // Moves the selection to the first data row and keeps the column the user was in. A grid
    // without a current cell reports column -1, and column 0 is taken then.
    KcBaseForm->StringGrid1->setCurrentCell(1, KcBaseForm->StringGrid1->currentColumn() < 0
                                                   ? 0
                                                   : KcBaseForm->StringGrid1->currentColumn());
    return true;
}

// Prepares the viewer in full before the file is read, because the same window and grid serve
// every table and may still hold the previous one. The index must be a valid position in
// ReferenceEntries; it is not checked here.
void TForm1::ShowReferenceEntry(int index)
{
    const ReferenceEntry& entry = ReferenceEntries()[index];
    TKcBaseForm* viewer = KcBaseForm;
    viewer->SetCaption(entry.Title);
    // Esc closes the viewer as its «Закрыть» does.
    viewer->SetCancelButton(viewer->Button1);
    // Passes an empty cell list for every row of the previous table, before the row count is cut
    // down.
    for (int row = 0; row < viewer->StringGrid1->rowCount(); ++row)
        viewer->SetRowCells(row, {});
    // One row for the headings and one for data, the state ReadReferenceTable starts from. After a
    // table of 12 rows the surplus ten go here, otherwise new lines would be appended below them.
    viewer->SetRowCount(2);
    const QStringList& headings = Headings(HeaderSet(entry.Headers));
    // The column count has to fit the headings before they are written: going from a table with
    // set D to one with set H, the grid grows from two columns to three.
    viewer->SetColumnCount(headings.size());
    viewer->SetRowCells(0, headings);
    viewer->SetRowCells(1, {});
    // Takes back the empty-table state a previous entry may have left. ReadReferenceTable sets it
    // anew once it has read the file, but does not get that far when the file fails to open.
    viewer->ShowTableEmpty(false);
    viewer->SpreadColumns();
    // Without a readable file the method ends here and does not bring the viewer up.
    if (!ReadReferenceTable(entry.FileName))
        return;
    viewer->show();
    // A viewer that is already open may lie behind other windows, and show alone would not bring
    // it forward.
    viewer->raise();
}

// Each handler from here on opens one fixed entry, with the same number its menu item gets in
// BuildReferenceBookItems. The numbers follow the position in ReferenceEntries, not the digits of
// the name: N47 is entry 2 and N30 is entry 3.
void TForm1::N36Click() { ShowReferenceEntry(0); }
void TForm1::N40Click() { ShowReferenceEntry(1); }
void TForm1::N47Click() { ShowReferenceEntry(2); }
void TForm1::N30Click() { ShowReferenceEntry(3); }
void TForm1::N49Click() { ShowReferenceEntry(4); }
void TForm1::N51Click() { ShowReferenceEntry(5); }
void TForm1::N55Click() { ShowReferenceEntry(6); }
void TForm1::N57Click() { ShowReferenceEntry(7); }
void TForm1::N59Click() { ShowReferenceEntry(8); }
void TForm1::N62Click() { ShowReferenceEntry(9); }
void TForm1::N64Click() { ShowReferenceEntry(10); }
void TForm1::N71Click() { ShowReferenceEntry(11); }
void TForm1::N73Click() { ShowReferenceEntry(12); }
// The five handlers from here to N241Click match the percentage ranges, entries 13 to 17.
void TForm1::N100852Click() { ShowReferenceEntry(13); }
void TForm1::N84751Click() { ShowReferenceEntry(14); }
void TForm1::N74501Click() { ShowReferenceEntry(15); }
void TForm1::N49251Click() { ShowReferenceEntry(16); }
void TForm1::N241Click() { ShowReferenceEntry(17); }
void TForm1::N77Click() { ShowReferenceEntry(18); }
void TForm1::N121Click() { ShowReferenceEntry(19); }
void TForm1::N122Click() { ShowReferenceEntry(20); }
void TForm1::N82Click() { ShowReferenceEntry(21); }
void TForm1::N84Click() { ShowReferenceEntry(22); }
void TForm1::N86Click() { ShowReferenceEntry(23); }
void TForm1::N88Click() { ShowReferenceEntry(24); }
void TForm1::N90Click() { ShowReferenceEntry(25); }
void TForm1::N92Click() { ShowReferenceEntry(26); }
void TForm1::N94Click() { ShowReferenceEntry(27); }
void TForm1::N96Click() { ShowReferenceEntry(28); }
void TForm1::N98Click() { ShowReferenceEntry(29); }
void TForm1::N100Click() { ShowReferenceEntry(30); }
void TForm1::N103Click() { ShowReferenceEntry(31); }
void TForm1::N106Click() { ShowReferenceEntry(32); }
// Entry 33 is the last of the list, so a handler for a further table needs a new entry there
// first.
void TForm1::N108Click() { ShowReferenceEntry(33); }
