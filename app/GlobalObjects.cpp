#include "GlobalObjects.h"

#include "boards/Fider.h"
#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "boards/Switch.h"
#include "editing/EquipmentForm.h"
#include "coefficients/KcBase.h"
#include "coefficients/KiBase.h"
#include "coefficients/RedactionEliteHouse.h"
#include "coefficients/RedactionHouse.h"
#include "normbase/AddBase.h"
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "data/OpenProject.h"
#include "loads/SpParameter.h"
#include "loads/SpTechnoParameter.h"
#include "normbase/dbBase.h"
#include "equipment/Complex.h"
#include "equipment/Engine.h"
#include "equipment/Heater.h"
#include "equipment/Lighting.h"
#include "equipment/MasterEquipment.h"
#include "equipment/Rozetka.h"
#include "equipment/TechnologicalEquipment.h"
#include "equipment/Transformer.h"
#include "equipment/Wire.h"
#include "loads/F_202_90.h"
#include "loads/PeportCableJournal.h"
#include "loads/RedactionSpGroup.h"
#include "loads/ReportRtm.h"
#include "loads/ReportSp.h"
#include "loads/ReportSpecificationForm.h"
#include "loads/RtmParametr.h"
#include "normbase/ImportBases.h"
#include "normbase/ImportForm.h"
#include "scheme/ProjectBase.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer.h"
#include "shell/About.h"
#include "shell/AdjustmentProject.h"
#include "shell/DirPart.h"
#include "shell/MainForm.h"
#include "shell/ModelHost.h"
#include "shell/NewProject.h"
#include "shell/RasSxema12.h"
#include "shell/SchemeHost.h"
#include "shell/WindowHost.h"
#include "shell/previewform.h"
#include "widgets/progress.h"
#include "platform/DataSet.h"
#include "widgets/Dialogs.h"

void CreateGlobalObjects()
{
    // The program's numbers and dates are Russian whatever the system locale;
    // the tests and the generators that create these objects see the same.
    UseProgramLocale();
    // The lower layers' messages are shown by the windows' dialogs.
    Dialogs::InstallMessageReporter();
    // The model and the scheme ask the windows through the shell's hosts,
    // which answer from the windows that exist at each question.
    InstallModelHost();
    InstallSchemeHost();
    InstallWindowHost();
    // The windows are new: no project is open in them yet.
    OpenProject().Reset();
    // The order carries dependencies: Form1 uses nothing while it is created,
    // FormBase exists before MainData, MainData before the catalogue windows
    // and the project-settings window that read its tables when created.
    KELVORA_CREATE(Form1, TForm1);
    KELVORA_CREATE(FormBase, TFormBase);
    KELVORA_CREATE(MainData, TMainData);
    KELVORA_CREATE(AboutBox, TAboutBox);
    KELVORA_CREATE(Form2, TForm2);
    KELVORA_CREATE(ProjectBS, TProjectBS);
    KELVORA_CREATE(DirPartForm, TDirPartForm);
    KELVORA_CREATE(FormSaveProject, TFormSaveProject);
    KELVORA_CREATE(PFider, TPFider);
    KELVORA_CREATE(SwitchForm, TSwitchForm);
    KELVORA_CREATE(AdjustmentParameter, TAdjustmentParameter);
    KELVORA_CREATE(DrawingShield, TDrawingShield);
    KELVORA_CREATE(Equipment, TEquipment);
    KELVORA_CREATE(ApplicationData, TApplicationData);
    KELVORA_CREATE(AMasterEquipment, TAMasterEquipment);
    KELVORA_CREATE(ATechnologicalEquipment, TATechnologicalEquipment);
    KELVORA_CREATE(LightingForm, TLightingForm);
    KELVORA_CREATE(WireForm, TWireForm);
    KELVORA_CREATE(TransformerForm, TTransformerForm);
    KELVORA_CREATE(EngineForm, TEngineForm);
    KELVORA_CREATE(ComplexForm, TComplexForm);
    KELVORA_CREATE(HeaterForm, THeaterForm);
    KELVORA_CREATE(AdjustmentProjectForm, TAdjustmentProjectForm);
    KELVORA_CREATE(ReportRtmForm, TReportRtmForm);
    KELVORA_CREATE(SpParameterForm, TSpParameterForm);
    KELVORA_CREATE(ReportSpForm, TReportSpForm);
    KELVORA_CREATE(SpTechnoParameterForm, TSpTechnoParameterForm);
    KELVORA_CREATE(AMasterShield, TAMasterShield);
    KELVORA_CREATE(ShieldsForm, TShieldsForm);
    KELVORA_CREATE(RedactionSpGroupForm, TRedactionSpGroupForm);
    KELVORA_CREATE(ReportJournalForm, TReportJournalForm);
    KELVORA_CREATE(RtmParameterForm, TRtmParameterForm);
    KELVORA_CREATE(AShieldsUnitForm, TAShieldsUnitForm);
    KELVORA_CREATE(ReportSpecificationForm, TReportSpecificationForm);
    KELVORA_CREATE(KiBaseForm, TKiBaseForm);
    KELVORA_CREATE(AddBaseForm, TAddBaseForm);
    KELVORA_CREATE(F20290Form, TF20290Form);
    KELVORA_CREATE(ProgressForm, TProgressForm);
    KELVORA_CREATE(ImportBaseData, TImportBaseData);
    KELVORA_CREATE(ImportBaseForm, TImportBaseForm);
    KELVORA_CREATE(RozetkaForm, TRozetkaForm);
    KELVORA_CREATE(KcBaseForm, TKcBaseForm);
    KELVORA_CREATE(RedactionHouseForm, TRedactionHouseForm);
    KELVORA_CREATE(RedactionEliteHouseForm, TRedactionEliteHouseForm);
    KELVORA_CREATE(Form3, TForm3);
}

void DestroyGlobalObjects()
{
    GlobalObjects::DestroyAll();
    OpenProject().Reset();
}
