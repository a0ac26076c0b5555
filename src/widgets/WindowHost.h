#pragma once

// What a window asks of a window of another subsystem that it only opens:
// the coefficient editor and the equipment list open the Ki base, the
// project tree opens the wizard of a consumer group and the documents. The
// shell, which knows every window, installs one host (shell/WindowHost.cpp)
// when the program's objects are created; without a host nothing opens.
class TWindowHost {
public:
    virtual ~TWindowHost();

    // The Ki coefficients' base (RTM 36.18.32.4-92), as a modeless window.
    virtual void ShowKiBase() {}
    // The wizard that adds a consumer group to the project.
    virtual void ShowEquipmentWizard() {}
    // The cable journal and the bill of materials of the open project.
    virtual void ShowCableJournal() {}
    virtual void ShowSpecification() {}
};

// The installed host, else one that opens nothing.
TWindowHost& WindowHost();
// Installs a host (nullptr: none). Not owned.
void SetWindowHost(TWindowHost* host);
