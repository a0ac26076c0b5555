#pragma once
#include "platform/Forms.h"

#include <QStringList>

class TClientDataSet;

class TFormBase : public TForm {
    Q_OBJECT
public:
    explicit TFormBase(QWidget* owner = nullptr);
    ~TFormBase() override;

    void FormCreate();
    void FormDestroy();

    // --- Project datasets ---
    // Active and empty from creation, with the definitions of
    // data/ProjectDatasets.h; owned by this window.
    TClientDataSet* BDEClient = nullptr;
    TClientDataSet* CableJournalClient = nullptr;
    TClientDataSet* SpecificationClient = nullptr;
    // Creates the three datasets, active and empty (done once, at creation).
    void CreateProjectDatasets();

    // Save points of the three datasets, recorded after a project has been
    // opened, created or saved; returning to them discards every change made
    // since (the answer No of a save prompt).
    int BDEClientSavePoint = 0;
    int CableJournalClientSavePoint = 0;
    int SpecificationClientSavePoint = 0;
    void RecordSavePoints();
    // Returns CableJournalClient, SpecificationClient and BDEClient, in that
    // order, to their recorded save points; an inactive dataset is passed over.
    void ReturnToSavePoints();

    // --- Record editor state ---
    int CurrentId = 0;
    QString CurrentTableName;
    bool isNewRecord = false;
    bool EditMode = false;
    bool TreeChangeLocked = false;
    bool MarkRowsRebuilding = false;
    bool RebuildPending = false;
    int CurrentWireMark = -1;

    // --- Record access operations ---
    // User table names of the connected normative base, in the order reported;
    // BaseTableNamesExist tells whether a normative base has been connected.
    QStringList BaseTableNames;
    bool BaseTableNamesExist = false;

    // The field's text of the record with that id ("" when there is none);
    // leaves the table indexed on "id". A field the table lacks throws.
    QString GetFieldById(class TTable* table, const QString& fieldName, int id);
    // The id of the first record whose index field holds the text, or -1;
    // the table keeps the index field list given.
    int FindIdByField(class TTable* table, const QString& indexFields, const QString& value);
    // 0 "По кратности", 1 "По току", 2 "По типу расцепителя (A/B/C/D...)", else -1.
    int ChoiceTypeOfCaption(const QString& caption);
    // The id of the release-scale record of the normative base with that
    // value, in the scale table of the release choice, or -1.
    int ReleaseScaleIdByValue(const QString& value, int choiceType);
    // Links the table to the current record of the master (no master and
    // no fields: unlinks) and opens it when closed.
    void LinkLookupTable(class TTable* table, class TDataSource* master, const QString& masterFields);
    // Points the table at the named table and indexes it on the fields at the
    // given positions (the second -1: one field); false on any failure.
    bool OpenTableIndexed(class TTable* table, const QString& tableName, int firstField, int secondField);
    // Appends the field's text of every record in id order (one "" for an
    // empty table); the table ends past its last record.
    void ListFieldValues(class TTable* table, QStringList& list, const QString& fieldName);
    // Reads "2/3/4/5" into numbers (at most 255, either decimal separator);
    // a bad list shows "Образец 2/3/4/5", sets the count to 0 and gives false.
    static bool ParseSlashList(const QString& text, int& count, QList<double>& values);
    // The Name of the record with that id on the table's current index, or "".
    QString NameById(class TTable* table, int id);
    // Whether the connected normative base has the table (exact name).
    bool TableExists(const QString& tableName);
    // Makes sure the base of the table has the socket table TWallPlug and
    // leaves the table open on it.
    void EnsureWallPlugTable(class TTable* table);

    // --- Caption dictionaries (fixed; they read no state) ---
    // The caption of a field; `Scale`, `Mass` and `NominalPower` are
    // captioned by the table component's table name. Without an entry the
    // name is its own caption, except `Scale`, which then has none.
    static QString FieldNameToCaption(const class TTable* table, const QString& fieldName);
    // The field of a row caption, by the table component's table name where
    // a caption stands for different fields; without an entry the caption.
    static QString CaptionToFieldName(const class TTable* table, const QString& caption);
    // The section caption of a table and back; without an entry the text itself.
    static QString TableNameToCaption(const QString& tableName);
    static QString CaptionToTableName(const QString& caption);
};

extern TFormBase* FormBase;
