#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class TClientDataSet;
class TDataSource;
class TTable;

// The data side of the normative-base window: the project datasets and
// their save points, the record access every subsystem uses on the tables
// of the normative and the project base, the caption dictionaries and the
// board-structure counts. The window (TFormBase) derives from it; every
// other window and the layers below reach the same object through BaseData,
// so that only what is the window's own makes them depend on the window.
class TBaseData {
public:
    // The datasets are children of datasetOwner (the window), so they live
    // and die with it; without an owner this object frees them.
    explicit TBaseData(QObject* datasetOwner = nullptr);
    virtual ~TBaseData();
    TBaseData(const TBaseData&) = delete;
    TBaseData& operator=(const TBaseData&) = delete;

    // Raised when a record of the normative base was stored or deleted; the
    // wizards' catalogue lists rebuild before their next use.
    static inline bool BaseChanged = false;
    // Raised when a store or deletion changed a cable table: the set-up
    // wizard's cable chooser rebuilds its tree before the next use.
    static inline bool WiresChanged = false;

    // --- Project datasets ---
    // Active and empty from creation, with the definitions of
    // data/ProjectDatasets.h.
    TClientDataSet* BDEClient = nullptr;
    TClientDataSet* CableJournalClient = nullptr;
    TClientDataSet* SpecificationClient = nullptr;
    // The project's list of technological equipment items, with the
    // definitions of data/TechnologicalDataset.h; the equipment list window
    // shows and edits it. It follows the three datasets' save points: the
    // answer No of a save prompt returns it too.
    TClientDataSet* TechnologicalClient = nullptr;
    // Creates the four datasets, active and empty (done once, at creation).
    void CreateProjectDatasets();

    // The Kp table of RTM 36.18.32.4-92 (Data/Rtm_Kp.xml beside the program,
    // key id = nэ, columns K01 … K08), read-only; the RTM calculation reads
    // it. Loaded when the equipment list window is created; closed when the
    // file is missing or damaged (the RTM calculation then refuses to run).
    // LoadRtmBase reads it again and answers whether it is open.
    TClientDataSet* RtmBase = nullptr;
    bool LoadRtmBase();

    // Save points of the three datasets, recorded after a project has been
    // opened, created or saved; returning to them discards every change made
    // since (the answer No of a save prompt). From a save point on, the
    // project base's writes are held too (ProjectBaseEdits): the save keeps
    // them, the return drops them, so No leaves the base file as saved.
    int BDEClientSavePoint = 0;
    int CableJournalClientSavePoint = 0;
    int SpecificationClientSavePoint = 0;
    void RecordSavePoints();
    // Returns CableJournalClient, SpecificationClient and BDEClient, in that
    // order, to their recorded save points; an inactive dataset is passed over.
    void ReturnToSavePoints();

    // The record the board-structure counts of the current record work on
    // (the record the normative-base window shows).
    int CurrentId = 0;
    QString CurrentTableName;

    // --- Record access operations ---
    // User table names of the connected normative base, in the order reported;
    // BaseTableNamesExist tells whether a normative base has been connected.
    QStringList BaseTableNames;
    bool BaseTableNamesExist = false;

    // The field's text of the record with that id ("" when there is none);
    // leaves the table indexed on "id". A field the table lacks throws.
    QString GetFieldById(TTable* table, const QString& fieldName, int id);
    // The id of the first record whose index field holds the text, or -1;
    // the table keeps the index field list given.
    int FindIdByField(TTable* table, const QString& indexFields, const QString& value);
    // 0 "По кратности", 1 "По току", 2 "По типу расцепителя (A/B/C/D...)", else -1.
    int ChoiceTypeOfCaption(const QString& caption);
    // The id of the release-scale record of the normative base with that
    // value, in the scale table of the release choice, or -1.
    int ReleaseScaleIdByValue(const QString& value, int choiceType);
    // Links the table to the current record of the master (no master and
    // no fields: unlinks) and opens it when closed.
    void LinkLookupTable(TTable* table, TDataSource* master, const QString& masterFields);
    // Points the table at the named table and indexes it on the fields at the
    // given positions (the second -1: one field); false on any failure.
    bool OpenTableIndexed(TTable* table, const QString& tableName, int firstField, int secondField);
    // Appends the field's text of every record in id order (one "" for an
    // empty table); the table ends past its last record.
    void ListFieldValues(TTable* table, QStringList& list, const QString& fieldName);
    // Reads "2/3/4/5" into numbers (at most 255, either decimal separator);
    // a bad list shows "Образец 2/3/4/5", sets the count to 0 and gives false.
    static bool ParseSlashList(const QString& text, int& count, QList<double>& values);
    // The same reading without a message, for checks that run inside walks
    // and displays: false for a bad list (the values read so far stay).
    static bool ReadSlashList(const QString& text, QList<double>& values);
    // The Name of the record with that id on the table's current index, or "".
    QString NameById(TTable* table, int id);
    // Whether the connected normative base has the table (exact name).
    bool TableExists(const QString& tableName);
    // Makes sure the base of the table has the socket table TWallPlug and
    // leaves the table open on it.
    void EnsureWallPlugTable(TTable* table);

    // --- Caption dictionaries (fixed; they read no state) ---
    // The caption of a field; `Scale`, `Mass` and `NominalPower` are
    // captioned by the table component's table name. Without an entry the
    // name is its own caption, except `Scale`, which then has none.
    static QString FieldNameToCaption(const TTable* table, const QString& fieldName);
    // The field of a row caption, by the table component's table name where
    // a caption stands for different fields; without an entry the caption.
    static QString CaptionToFieldName(const TTable* table, const QString& caption);
    // The section caption of a table and back; without an entry the text itself.
    static QString TableNameToCaption(const QString& tableName);
    static QString CaptionToTableName(const QString& caption);
    // Caption of the core-count group k (1 "Одножильный" .. 5), "" otherwise.
    static QString CoreCountCaption(int cores);

    // --- Board structure queries over the normative base ---
    // Owner and position columns of ElFider for a board table ("" for EKpy
    // and any other table).
    static QString FiderParentField(const QString& boardTable);
    static QString FiderParentIndexField(const QString& boardTable);
    QString CurrentFiderParentField() const;
    QString CurrentFiderParentIndexField() const;
    // Counts of the current record's (or the named board's) feeder rows.
    int CountFidersOfCurrentShield();
    int CountFidersOf(TTable* fiders, const QString& boardTable, int boardId);
    int CountFidersOfType1();
    int CountFidersOfType1Of(TTable* fiders, const QString& boardTable, int boardId);
    int CountFidersOfType2();
    int CountFidersOfType2Of(const QString& boardTable, int boardId);
    int CountFidersBeforeType3();
    int CountFidersBeforeType3Of(const QString& boardTable, int boardId);
    bool CurrentShieldHasFiderType3();
    // The feeder's position, -1 when no row has that id (ElFider already open).
    int FiderParentIndexOf(const QString& boardTable, int fiderId);
    // The current switchgear (CurrentId in EKpy): panel count, section flag
    // (0 and false when absent) and the feeder cells its drawing spans;
    // the cells visit the panels and restore CurrentId/CurrentTableName.
    int CurrentKpyShieldCount();
    bool CurrentKpyIsSection();
    int KpyShieldCountOf(TTable* kpy, int kpyId);
    int KpyFiderSlotCount();

private:
    QObject* DatasetOwner = nullptr;
};

// The one object of the program (the normative-base window), set while it
// lives: the first made, cleared when it goes.
extern TBaseData* BaseData;
