#pragma once
// Lays the printed report out on pages: a page header (title, date and time,
// model, band, file name) and a "- n -" footer on every page, the sections'
// tables broken across pages with their header rows repeated.
#include <QString>
#include <string>

#include "core/io/safe_write.h"
#include "core/report/print_report.h"

class QPagedPaintDevice;

namespace tevra {

// The current date and time as the page header shows them.
std::string PrintedAtNow();

// Paints the report on a PDF writer or a printer (its page size and margins
// as set) and returns the number of pages; an empty report paints nothing.
int PaintReport(const PrintReport& report, QPagedPaintDevice& device);

// Writes the report as an A4 PDF file, replacing the file only when the
// whole report is written. False (and the file as it was) when the report is
// empty or the file cannot be written; then `failure`, when given, names the
// file and the reason.
bool WriteReportPdf(const PrintReport& report, const QString& path,
                    WriteFailure* failure = nullptr);

}  // namespace tevra
