#pragma once
// The report of a channel import before it is applied: how many rows come in,
// and every adjusted or refused row with its reasons. Accepting imports them.
#include <QDialog>
#include <QString>

#include "core/data/workspace.h"
#include "core/interchange/channel_csv_reader.h"

namespace tevra {

// The note's words in the current language, with its values filled in.
QString CsvNoteQ(const Workspace& ws, const CsvNoteAt& note);

class CsvImportReportDialog : public QDialog {
    Q_OBJECT
public:
    CsvImportReportDialog(const Workspace& ws, const ChannelCsvImport& import,
                          QWidget* parent = nullptr);
};

}  // namespace tevra
