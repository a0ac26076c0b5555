// Drawing sheets of a large scheme: the 4 800 × 3 104 picture cut into its
// eight sheets with frame and title block, and the preview at width 900.
#include "GlobalObjects.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "shell/previewform.h"
#include "support/TestRuntime.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// A scheme picture full of lines and labels, as a redraw leaves it.
void DrawScheme()
{
    Form2->NewImage(4800, 3104);
    TCanvas* canvas = Form2->Image1->Canvas();
    for (int x = 50; x < 4800; x += 100) {
        canvas->MoveTo(x, 50);
        canvas->LineTo(x, 3050);
        for (int y = 100; y < 3000; y += 150) {
            canvas->Rectangle(x - 20, y, x + 20, y + 40);
            canvas->TextOut(x + 25, y, QStringLiteral("QF%1").arg(y));
        }
    }
}

void BM_DrawSheetFrame(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Form1->DrawSheetFrame(1200));
    if (Form1->Sheets.size() != 8)
        state.SkipWithError("the scheme did not give eight sheets");
}
BENCHMARK(BM_DrawSheetFrame)->Unit(benchmark::kMillisecond);

void BM_PreviewSheets(benchmark::State& state)
{
    Form1->DrawSheetFrame(1200);
    for (auto _ : state)
        Form1->PreviewSheets(900);
    if (!Form3->PreviewImage || Form3->PreviewImage->width() != 900)
        state.SkipWithError("the preview did not show");
}
BENCHMARK(BM_PreviewSheets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KELVORA_RUNTIME"))
        qputenv("KELVORA_RUNTIME", QFile::encodeName(QCoreApplication::applicationDirPath()));
    benchmark::Initialize(&argc, argv);

    TestRuntime runtime;
    CreateGlobalObjects();
    Form1->show();
    Form2->ShowInMainWindow();  // a project is open
    DrawScheme();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyGlobalObjects();
    return 0;
}
