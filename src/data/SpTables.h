#pragma once
#include <QString>
#include <QStringList>

class QObject;
class TClientDataSet;
class TDataSet;

// The SP 31-110-2003 coefficient tables (<program folder>/Data/Sp/*.xml):
// the category captions and their table files, the key ladders, and the one
// dataset every table lookup loads its table into. The lighting groups'
// parameter dialog (TSpParameterForm) derives from it, so the windows keep
// reaching it as SpParameterForm; the layers below the windows reach the
// same object through SpTables.
//
// A lookup runs: GetSpTableDir -> OpenSpTable(SpClient, file, folder, key
// field) -> round the value with RoundPowerToTableKey or RoundCountToTableKey
// (the flat tables choose their keys themselves) -> FindSpTableKey on
// SpClient -> read the value field. A key that the table lacks takes the
// nearest lower key that has a row (the factors fall as the key grows, so
// this errs on the safe side); a key below the table's first row, or a
// table without rows, is no error: the caller takes its default (1 for
// "Kc" and "Ko", 0 for "YdKBT").
class TSpTables {
public:
    // SpClient is a child of datasetOwner (the window), so it lives and dies
    // with it; without an owner this object frees it.
    explicit TSpTables(QObject* datasetOwner = nullptr);
    virtual ~TSpTables();
    TSpTables(const TSpTables&) = delete;
    TSpTables& operator=(const TSpTables&) = delete;

    // The dataset of the table opened last; empty until the first lookup.
    TClientDataSet* SpClient = nullptr;

    // The table folder, <program folder>/Data/Sp without a trailing
    // separator. Makes the program's folder the current directory.
    QString GetSpTableDir();

    // The table file of a category caption ("\Lighting_1.xml" and the like),
    // or an empty text for a caption that is no category. Exact match.
    QString GetSpTableFile(const QString& category) const;

    // The category caption of a lighting or a power-equipment table file, or
    // an empty text for a file that is none of them. Exact match.
    static QString LightingCategoryOf(const QString& fileName);
    static QString PowerEquipmentCategoryOf(const QString& fileName);

    // Loads folder + file name into the dataset, indexed on the key fields,
    // and leaves the dataset read-only.
    // A missing or unreadable file raises the dataset's file error. A name
    // that is no table name (IsSpTableName) opens nothing: the dataset is
    // left open and empty, so every key is missing and the caller's default
    // applies.
    void OpenSpTable(TClientDataSet* dataset, const QString& fileName, const QString& folder,
                     const QString& keyFields);

    // The key of the file's ladder for an installed power (lighting tables)
    // or a socket count ("\WallPlug.xml"): the first key not below the value,
    // the last key above the ladder, the first key at or below it. Files
    // without a ladder give the value back.
    double RoundPowerToTableKey(const QString& fileName, double value) const;

    // The key of the file's ladder for a number of consumers: the first key
    // not below the count, the last key above the ladder. A count of 0 or
    // less, a count outside a ladder that lists only small keys, and any
    // count for a file without a ladder come back unchanged.
    int RoundCountToTableKey(int count, const QString& fileName) const;

    // Positions a table opened by OpenSpTable on the row of the key, or of
    // the nearest lower key that has a row; false for a key below the first
    // row, for a table without rows and for a key that is no number.
    static bool FindSpTableKey(TClientDataSet* dataset, double key);

    // Stores the RTM 36.18.32.4-92 coefficients of the current consumer-group
    // row of BDEClient (Ku := ku, 1 for a ku of 0; RtmCos := cos) and the Ku
    // of the feeder row it hangs on: a line's cos is the one its group's
    // load gives it (a lighting line's, its lamps'), which the line's voltage
    // loss reads. Leaves BDEClient indexed on "id", on the feeder row when it
    // was found.
    void SetRtmGroupParams(double cos, double ku);
    // Stores the SP 31-110-2003 category, its table and cos (SpName, SpTableName,
    // SpCos) the same way, the feeder row taking the category and its table;
    // a caption that is no category stores an empty table and SpCos 1.
    void SetSpGroupParams(const QString& category, double cos);

    // The same two operations on a given project element table.
    static void SetRtmGroupParams(TDataSet& projectTable, double cos, double ku);
    static void SetSpGroupParams(TDataSet& projectTable, const QString& category, double cos);

    // True for a stored table name that names a table file: not empty, not
    // "None", one leading backslash at most, no other folder separator and
    // no "..". Any other name is treated as "None": a project cannot make
    // the program open a file outside the table folder.
    static bool IsSpTableName(const QString& name);

    // The category captions in the order the dialogs offer them: the nine
    // lighting categories and the seventeen power-equipment categories.
    static const QStringList& LightingCategories();
    static const QStringList& PowerEquipmentCategories();
    // The table file of a category caption; empty for any other text.
    static QString CategoryTableFile(const QString& category);
    // The table file of the lighting category (0 … 8) or power-equipment
    // category (0 … 16) at that index of the lists above; the empty text for
    // any other index.
    static QString LightingTableFile(int index);
    static QString PowerTableFile(int index);

private:
    QObject* DatasetOwner = nullptr;
};

// The one object of the program (the SP parameter dialog), set while it
// lives: the first made, cleared when it goes.
extern TSpTables* SpTables;
