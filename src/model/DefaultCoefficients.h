#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>

// A coefficient a load calculation took as its default because the SP
// 31-110-2003 table had no row for the key (an empty table, or a key below
// its first row). The numbers do not change; the result window names each
// one under its grid, so that a default never passes for a table value.
struct TDefaultCoefficient {
    QString TableFile;    // as stored, with or without the leading backslash
    QString KeyField;     // "Py", "Count", "countApartments"
    double Key = 0.0;     // the rounded key that was looked up
    QString Coefficient;  // "Кс" or "Ко"
    double Value = 1.0;   // the value taken
    // The load's own quantity the key was rounded from (a group's 0,36 kW,
    // its 8 sockets); not a number: the key is the load's own.
    double Quantity = std::numeric_limits<double>::quiet_NaN();
};

// The defaults of one run, each table, key and quantity once, in the order met.
class TDefaultCoefficients {
public:
    void Add(const TDefaultCoefficient& item);
    void Clear() { items_.clear(); }
    bool IsEmpty() const { return items_.isEmpty(); }
    const QList<TDefaultCoefficient>& Items() const { return items_; }

    // One line a default, naming the load by the kind the user chose (its
    // table's category; the file only for a table of no category) and its
    // own quantity: "Кс для освещения «Общежитии коридорного типа» при
    // установленной мощности 0,36 кВт нет в таблицах СП 31-110-2003: принят
    // Кс = 1".
    static QString Note(const TDefaultCoefficient& item);
    QStringList Notes() const;

private:
    QList<TDefaultCoefficient> items_;
};
