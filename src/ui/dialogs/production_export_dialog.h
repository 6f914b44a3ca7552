#pragma once
// The factory production export. While it is open the encoders mark the
// blocks of the ticked sections; "导出" builds the image and writes the .EPM.
//
// Controls (objectName):
//   Check1_0 .. Check1_7 the sections in ExportSection order (channels,
//     options, DTMF, 2-Tone, 5-Tone, alert, book, scan); Check1_0 stays ticked
//   CommandExport, CommandCancel
#include <QDialog>
#include <array>
#include <optional>

#include "core/app/program_paths.h"
#include "core/factory/export_epm.h"

class QCheckBox;

namespace tevra {

class ProductionExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProductionExportDialog(Workspace& ws, Prompt& prompt, QWidget* parent = nullptr);

    // Marking ends with the dialog, however it closes.
    void done(int result) override;

private:
    uint32_t ChosenSections() const;
    void OnExport();

    const ProgramPaths& paths_;
    std::optional<ExportMarking> marking_;
    std::array<QCheckBox*, 8> sections_{};
};

}  // namespace tevra
