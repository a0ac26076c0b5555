// A cable journal of 5 000 rows as a document: 45 000 cells written through
// the program's side of the report library, the headings, the title block
// and the save (the zipped package written beside its target and renamed).
// It must take well under a second.
#include "BenchExeDir.h"
#include "BenchMain.h"
#include "platform/AppPaths.h"
#include "reports/ReportLibrary.h"

#include <QStringList>
#include <QTemporaryDir>

namespace {

void BM_JournalDocument5000Rows(benchmark::State& state)
{
    AppPaths::SetProgramFolder(QString::fromUtf8(BenchExeDir()));
    QStringList cells;
    for (int r = 0; r < 5000; ++r) {
        cells << QStringLiteral("К-%1").arg(r) << QStringLiteral("ЩР-%1").arg(r / 20)
              << QStringLiteral("Гр. %1").arg(r) << QStringLiteral("АВВГнг-LS")
              << QStringLiteral("1(4x16) 1") << QString::number(10 + r % 90) << QStringLiteral("АВВГнг-LS")
              << QStringLiteral("1(4x16) 1") << QString::number(10 + r % 90);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Кабельный журнал.docx"));
    ReportLibrary& library = ReportLibrary::Instance();
    for (auto _ : state) {
        const int doc = library.CreateJournal(1, 5001);
        if (doc == 0) {
            state.SkipWithError("libRegValue.so was not found beside the program");
            break;
        }
        WriteFlatRows(doc, cells, 5, 9);
        library.AddHeaders(doc);
        WriteTitleBlock(doc, 1);
        const bool saved = library.SaveDocument(doc, path);
        library.VisibleWord(doc);
        if (!saved) {
            state.SkipWithError("the document was not saved");
            break;
        }
    }
    library.Unload();
    AppPaths::SetProgramFolder(QString());
}
BENCHMARK(BM_JournalDocument5000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
