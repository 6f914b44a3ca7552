/*
 * Lays out a PrintReport on a paged device. Each page gets a header with the title and header
 * fields and a footer with its page number. Sections follow as headings and ruled tables that
 * break across pages, repeating a table's header row on each new page. Layout keeps a cursor y_
 * that runs between top_ and bottom_; StartPage resets both for every page, and all positions are
 * in device units, with mm_ converting millimetres. WriteReportPdf paints an A4 PDF into memory
 * and then writes its bytes to the file in one replacement.
 */
#include "print/report_painter.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace tevra {
namespace {

// Font sizes are in points; the millimetre constants become device units through mm_.
constexpr double kTitlePt = 14;
constexpr double kSectionPt = 12;
constexpr double kTablePt = 9;
constexpr double kCellPadMm = 1.2;
constexpr double kGapMm = 4;
constexpr double kListLabelShare = 0.45;  // at most this much of the width for labels
const QColor kRule(150, 150, 150);
const QColor kHeaderFill(232, 232, 240);
const QColor kHeaderInk(0, 0, 155);

// Legacy cells hold GB18030 bytes. When that codec is unavailable or the bytes do not decode, they
// are shown as Latin-1, so every byte still gives a character.
QString TextOf(const ReportCell& cell) {
    if (!cell.legacy) return QString::fromStdString(cell.text);
    QStringDecoder decoder("GB18030");
    const QByteArray bytes = QByteArray::fromStdString(cell.text);
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    QString text = decoder(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

class Layout {
public:
    Layout(const PrintReport& report, QPagedPaintDevice& device)
        : report_(report), device_(device), painter_(&device) {
        // This is device units per millimetre: at the 300 dpi WriteReportPdf sets it is about
        // 11.81, which makes the 1.2 mm pad about 14 units.
        mm_ = device.logicalDpiX() / 25.4;
        page_ = QRectF(0, 0, device.width(), device.height());
    }

    int Run() {
        // A painter that did not start gives 0 pages, which both callers treat as nothing printed.
        if (!painter_.isActive()) return 0;
        StartPage();
        for (const auto& section : report_.sections) Section(section);
        painter_.end();
        return pages_;
    }

private:
    // Text tools read a ligature as one character ("Off" as "Oﬀ"), so text
    // search and copy in the PDF need the letters unjoined.
    QFont Font(double pt, bool bold = false) const {
        QFont font;
        font.setPointSizeF(pt);
        font.setBold(bold);
        font.setStyleStrategy(QFont::PreferNoShaping);
        return font;
    }
    // Measured on the device, whose resolution sets the size of a point.
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }
    double Pad() const { return kCellPadMm * mm_; }

    void StartPage() {
        // The first page exists when the device is opened, so newPage is only needed for later
        // pages.
        if (pages_ > 0) device_.newPage();
        ++pages_;
        // Both calls must run before any content, because they set top_, y_ and bottom_, which
        // Need and Table read.
        PageHeader();
        PageFooter();
    }

    // The title, then the header fields; a field that does not fit on the
    // line starts the next one.
    void PageHeader() {
        painter_.setPen(Qt::black);
        painter_.setFont(Font(kTitlePt, true));
        const double titleH = Metrics(painter_.font()).height();
        painter_.drawText(QRectF(0, 0, page_.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter,
                          QString::fromStdString(report_.title));
        painter_.setFont(Font(kTablePt));
        const QFontMetricsF fm = Metrics(painter_.font());
        const double gap = fm.horizontalAdvance("    ");
        double x = 0;
        double y = titleH + Pad();
        for (const auto& [label, value] : report_.header) {
            const QString field = QString::fromStdString(label + ": " + value);
            // Capping the width at the page keeps an overlong field on one clipped line. The x > 0
            // test lets such a field start a line of its own instead of wrapping forever.
            const double w = std::min(fm.horizontalAdvance(field), page_.width());
            if (x > 0 && x + w > page_.width()) {
                x = 0;
                y += fm.height();
            }
            painter_.drawText(QRectF(x, y, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              field);
            x += w + gap;
        }
        const double rule = y + fm.height() + Pad();
        painter_.setPen(QPen(kRule, 0.3 * mm_));
        painter_.drawLine(QPointF(0, rule), QPointF(page_.width(), rule));
        // Content starts 4 mm below the rule.
        top_ = rule + kGapMm * mm_;
        y_ = top_;
    }

    void PageFooter() {
        painter_.setPen(Qt::black);
        painter_.setFont(Font(kTablePt));
        const double h = Metrics(painter_.font()).height();
        // Content must end 4 mm above the footer line.
        bottom_ = page_.height() - h - kGapMm * mm_;
        painter_.drawText(QRectF(0, page_.height() - h, page_.width(), h), Qt::AlignCenter,
                          QString("- %1 -").arg(pages_));
    }

    // Moves to a new page unless `height` still fits below the cursor.
    void Need(double height) {
        // On a fresh page (y_ equal to top_) nothing moves, so a block taller than a page is drawn
        // anyway rather than opening empty pages without end.
        if (y_ + height > bottom_ && y_ > top_) StartPage();
    }

    void Heading(const std::string& text, double pt) {
        if (text.empty()) return;
        painter_.setFont(Font(pt, true));
        painter_.setPen(Qt::black);
        const double h = Metrics(painter_.font()).height();
        painter_.drawText(QRectF(0, y_, page_.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                          QString::fromStdString(text));
        y_ += h + Pad();
    }

    void Section(const ReportSection& section) {
        // Room for four heading lines is asked for so that a section title is not left alone at
        // the foot of a page.
        Need(4 * Metrics(Font(kSectionPt)).height());
        Heading(section.title, kSectionPt);
        for (const auto& table : section.tables) Table(table);
        y_ += kGapMm * mm_;
    }

    // Each column gets at least its longest cell and its longest header word;
    // what room is left goes to the columns whose headers would wrap.
    std::vector<double> ColumnWidths(const ReportTable& table, std::size_t columns) const {
        const QFontMetricsF normal = Metrics(Font(kTablePt));
        const QFontMetricsF bold = Metrics(Font(kTablePt, true));
        std::vector<double> least(columns, 0);
        std::vector<double> natural(columns, 0);
        auto widen = [&](std::vector<double>& widths, std::size_t c, const QStringList& parts,
                         const QFontMetricsF& fm) {
            for (const auto& part : parts)
                widths[c] = std::max(widths[c], fm.horizontalAdvance(part) + 3 * Pad());
        };
        for (std::size_t c = 0; c < table.headers.size() && c < columns; ++c) {
            const QString header = QString::fromStdString(table.headers[c]);
            // The least width uses the header's words, so a header may wrap between them; the
            // natural width splits only at explicit newlines, which is its unwrapped width. The 3
            // * Pad leaves the two inner pads plus one spare.
            widen(least, c, header.split(QRegularExpression("\\s")), bold);
            widen(natural, c, header.split('\n'), bold);
        }
        for (const auto& row : table.rows)
            for (std::size_t c = 0; c < row.size() && c < columns; ++c)
                widen(least, c, {TextOf(row[c])}, normal);
        for (std::size_t c = 0; c < columns; ++c) natural[c] = std::max(natural[c], least[c]);
        const double avail = page_.width();
        // This is a two-column list without headers: the label gets its natural width up to 45% of
        // the page and the value gets the rest. With a 2000-unit page and an 1200-unit label, the
        // split is 900 and 1100.
        if (table.headers.empty() && columns == 2) {
            const double label = std::min(natural[0], avail * kListLabelShare);
            return {label, avail - label};
        }
        return Share(least, natural, avail);
    }

    // The room between least and natural is shared in proportion to each column's shortfall. With
    // avail 100, least {20, 30} and natural {40, 90}, room is 50 and want is 80, giving {32.5,
    // 67.5}. If least already exceeds avail, every column is scaled down alike: {80, 120} at 100
    // becomes {40, 60}. When the natural widths fit, each column gets its natural width and the
    // table is narrower than the page.
    static std::vector<double> Share(std::vector<double> least, const std::vector<double>& natural,
                                     double avail) {
        const double leastSum = std::accumulate(least.begin(), least.end(), 0.0);
        const double naturalSum = std::accumulate(natural.begin(), natural.end(), 0.0);
        if (leastSum >= avail) {
            for (auto& w : least) w *= avail / leastSum;
            return least;
        }
        const double room = std::min(avail, naturalSum) - leastSum;
        const double want = naturalSum - leastSum;
        for (std::size_t c = 0; c < least.size(); ++c)
            if (want > 0) least[c] += (natural[c] - least[c]) * room / want;
        return least;
    }

    // Wraps `text` into lines of `width`, each one line spacing of the report
    // font below the last and on that font's baseline. Left to itself a line
    // of Chinese, drawn from a fallback font with a larger ascent, would be
    // taller and sit lower than a line of Latin text in the next cell.
    void LayOutLines(QTextLayout& layout, double width, Qt::Alignment align) const {
        // A layout breaks lines at line separators, not at CR LF.
        QString text = layout.text();
        text.remove('\r');
        layout.setText(text.replace('\n', QChar::LineSeparator));
        const QFontMetricsF fm = Metrics(layout.font());
        QTextOption option(align & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // Lines are created until createLine returns an invalid line, which happens once the text
        // is used up.
        for (int i = 0;; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            // Each baseline sits at i * lineSpacing + ascent of the report font, whatever the
            // ascent of the line's own glyphs.
            line.setPosition(QPointF(0, i * fm.lineSpacing() + fm.ascent() - line.ascent()));
        }
        layout.endLayout();
    }

    double TextHeight(const QString& text, double width, const QFont& font) const {
        QTextLayout layout(text, font, &device_);
        LayOutLines(layout, width, Qt::AlignLeft);
        const QFontMetricsF fm = Metrics(font);
        // Empty text still counts as one line. The leading is taken off once because no line
        // follows the last one.
        return std::max(1, layout.lineCount()) * fm.lineSpacing() - fm.leading();
    }

    // Draws `text` in `box`, centred vertically.
    void DrawLines(const QString& text, const QRectF& box, Qt::Alignment align) {
        QTextLayout layout(text, painter_.font(), &device_);
        LayOutLines(layout, box.width(), align);
        // The height comes from the same wrapping and is used to centre the block vertically in
        // the box.
        const double h = TextHeight(text, box.width(), painter_.font());
        layout.draw(&painter_, QPointF(box.left(), box.top() + (box.height() - h) / 2));
    }

    double RowHeight(const std::vector<QString>& cells, const std::vector<double>& widths,
                     const QFont& font) const {
        // A row is at least one line high, even with empty cells.
        double h = Metrics(font).height();
        for (std::size_t c = 0; c < cells.size(); ++c)
            h = std::max(h, TextHeight(cells[c], widths[c] - 2 * Pad(), font));
        return h + 2 * Pad();
    }

    void DrawRow(const std::vector<QString>& cells, const std::vector<double>& widths,
                 bool header) {
        const QFont font = Font(kTablePt, header);
        const double h = RowHeight(cells, widths, font);
        painter_.setFont(font);
        double x = 0;
        // The loop runs over the columns, so a row with fewer cells still draws its empty boxes.
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QRectF box(x, y_, widths[c], h);
            // The fill is painted before the border so the rule stays visible on top of it.
            if (header) painter_.fillRect(box, kHeaderFill);
            painter_.setPen(QPen(kRule, 0.15 * mm_));
            painter_.drawRect(box);
            painter_.setPen(header ? kHeaderInk : QColor(Qt::black));
            if (c < cells.size())
                DrawLines(cells[c], box.adjusted(Pad(), Pad(), -Pad(), -Pad()),
                          header ? Qt::AlignHCenter : Qt::AlignLeft);
            x += widths[c];
        }
        y_ += h;
    }

    void Table(const ReportTable& table) {
        // A table without headers is laid out as a two-column label/value list.
        const std::size_t columns = table.headers.empty() ? 2 : table.headers.size();
        const auto widths = ColumnWidths(table, columns);
        std::vector<QString> header;
        for (const auto& h : table.headers) header.push_back(QString::fromStdString(h));
        const QFont bold = Font(kTablePt, true);
        const double headerH = header.empty() ? 0 : RowHeight(header, widths, bold);
        const double titleH = table.title.empty() ? 0 : Metrics(bold).height() + Pad();
        // Asks for room for the title, the header row and one single-line row, so that the title
        // and header are not stranded at the foot of a page.
        Need(titleH + headerH + RowHeight({"0"}, widths, Font(kTablePt)));
        Heading(table.title, kTablePt + 1);
        if (!header.empty()) DrawRow(header, widths, true);
        for (const auto& row : table.rows) {
            std::vector<QString> cells;
            for (const auto& cell : row) cells.push_back(TextOf(cell));
            const double h = RowHeight(cells, widths, Font(kTablePt));
            // A row that does not fit opens a new page and repeats the header row. The row is then
            // drawn whatever its height.
            if (y_ + h > bottom_) {
                StartPage();
                if (!header.empty()) DrawRow(header, widths, true);
            }
            DrawRow(cells, widths, false);
        }
        y_ += kGapMm * mm_;
    }

    const PrintReport& report_;
    QPagedPaintDevice& device_;
    QPainter painter_;
    double mm_ = 1;
    QRectF page_;
    double top_ = 0;
    double y_ = 0;
    double bottom_ = 0;
    int pages_ = 0;
};

}  // namespace

// Uses local time, to the minute.
std::string PrintedAtNow() {
    return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm").toStdString();
}

int PaintReport(const PrintReport& report, QPagedPaintDevice& device) {
    // With no sections nothing is painted and 0 is returned.
    if (report.sections.empty()) return 0;
    return Layout(report, device).Run();
}

bool WriteReportPdf(const PrintReport& report, const QString& path, WriteFailure* failure) {
    if (report.sections.empty()) return false;
    // Painting into memory means a failed layout leaves the target file untouched.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this block, so it is gone before pdf.data() is read.
        QPdfWriter writer(&pdf);
        // At 300 dpi, mm_ in Layout is about 11.81 units per millimetre.
        writer.setResolution(300);
        writer.setTitle(QString::fromStdString(report.title));
        writer.setCreator("Tevra 2M");
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        if (PaintReport(report, writer) == 0) return false;
    }
    const QByteArray& bytes = pdf.data();
    auto written = WriteFile(
        Replacement(path.toStdString(), std::string_view(bytes.constData(), bytes.size())));
    // WriteFile gives a value only on failure; it is copied out when the caller asked for it, and
    // true means the file was written.
    if (written && failure) *failure = *written;
    return !written;
}

}  // namespace tevra
