/*
 * Runs a calculation as all or nothing on the element table: a thrown Exception rolls the table
 * back to the savepoint taken beforehand and its message is shown to the user.
 */
#include "calc/LoadRun.h"

#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "platform/Messages.h"

bool LoadRun::AllOrNothing(const QString& title, const std::function<void()>& body)
{
    // Null when the table is no TClientDataSet: a failure is then reported without a rollback.
    auto* client = dynamic_cast<TClientDataSet*>(ModelBDEClient());
    const int marker = client != nullptr ? client->SavePoint() : 0;
    QString failure;
    try {
        body();
        return true;
    } catch (const Exception& e) {
        failure = e.Message();
    }
    if (client != nullptr) {
        client->SetSavePoint(marker);
        client->SetIndexFieldNames(QStringLiteral("id"));
    }
    Messages::MessageBox(title + QStringLiteral("\n") + failure, QString(), Messages::mbOK, Messages::mtError);
    return false;
}

QString LoadRun::InPlace(const QString& place, const Exception& failure)
{
    // A refusal's text already names its group or record, so a prefix would name the place twice.
    if (dynamic_cast<const ELoadRefusal*>(&failure) != nullptr)
        return failure.Message();
    return place + QStringLiteral(": ") + failure.Message();
}
