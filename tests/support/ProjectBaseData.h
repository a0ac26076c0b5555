#pragma once
// ApplicationData over a writable copy of the program's template project
// base, for tests of calculations that read catalogue records through the
// data module's tables; no window is created. Fill the base with Sql();
// the tables see the new rows at their next read.
#include "data/ApplicationBases.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <memory>

class ProjectBaseData {
public:
    ProjectBaseData()
    {
        base_ = CopyNewProjectBase(runtime_, QStringLiteral("Project.mdb"));
        ApplicationData = new TApplicationData;
        BindProjectBase(base_, QStringLiteral("ProjectBase"));
    }
    ~ProjectBaseData()
    {
        delete ApplicationData;
        ApplicationData = nullptr;
    }
    ProjectBaseData(const ProjectBaseData&) = delete;
    ProjectBaseData& operator=(const ProjectBaseData&) = delete;

    bool IsValid() const { return !base_.isEmpty(); }
    void Sql(const char* statements) { ExecuteOnBase(base_, statements); }
    const TestRuntime& Runtime() const { return runtime_; }

private:
    TestRuntime runtime_;
    QString base_;
};
