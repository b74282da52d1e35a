#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class PrintCapture;
class QPrinter;
class QTextDocument;

// Where printed output goes on this machine: printer ports (LPT1, COM1, ...)
// mapped to devices or to files of the spool folder, raw jobs and page jobs to the
// print queues (CUPS through Qt), and a capture that stands in for all of them in
// tests. Error texts are meant for the cashier, in the program's language.
namespace PrintDevices {

class RawPrintout;

// ---- Port names -------------------------------------------------------------

// What a port name leads to. Only printer devices and files of the spool folder
// are reachable; any other name is refused.
struct PortTarget {
    enum Kind { Refused, Device, SpoolFile } kind = Refused;
    QStringList paths;  // Device: the device files tried in order; SpoolFile: the file
    QString reason;     // Refused: why, for the user
};

// The mapping: LPTn -> /dev/usb/lp(n-1) or /dev/lp(n-1); COMn -> /dev/ttyS(n-1)
// or /dev/ttyUSB(n-1); USBnnn -> /dev/usb/lp(nnn-1); PRN is LPT1; a printer
// device path (/dev/usb/lpN, /dev/lpN, /dev/ttySN, /dev/ttyUSBN, /dev/ttyACMN)
// stands for itself; a file name ("ARQUIVO.TXT", "spool\x.txt",
// "c:\kestrom\spool\x.txt") lands in <root>/spool. Lines "NAME=target" of
// MappingFile() replace the built-in entry of a name; their targets pass the same
// checks (a printer device path or a file name of the spool folder).
PortTarget MapPort(const QString& name);
QString MappingFile();  // <root>/dispositivos.ini
QString SpoolFolder();  // <root>/spool

// A port open for one job. Spool files are replaced by each job.
class Port {
public:
    // Nullptr and a message for the user when the name is refused or the port
    // cannot be opened (devices are never created).
    static std::unique_ptr<Port> Open(const QString& name, QString* error);
    ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    // Writes every byte or answers false with a message for the user (a device
    // that takes nothing for a while counts as failed rather than hanging).
    bool Write(const RawPrintout& printout, QString* error);
    QString Name() const { return name_; }
    QString Path() const { return path_; }

private:
    Port() = default;
    QString name_, path_;
    int fd_ = -1;
    quint64 capture_ = 0;  // the capture that took the job (its serial), when captured
    int job_ = -1;
};

// How long a device may take no bytes before the write counts as failed.
void SetWriteTimeout(int milliseconds);

// ---- The print boundary ------------------------------------------------------
// Text becomes printer bytes only here, and never carries a control code: whatever
// a stored row holds (ESC @, BEL, CSI), only what the program adds as a command
// (the pitch, the drawer kick) reaches a printer as a command.

// The text without control codes: tabs and line breaks become blanks; every other
// C0 code, DEL and the C1 codes (U+0080..U+009F) are dropped.
QString PrintableText(const QString& text);
// The text as printed, in the terminal's ANSI code page (Windows-1252): control
// codes dropped, a character without a place in the code page becomes "?".
QByteArray AnsiBytes(const QString& text);
// One of the program's own printer commands written as a text: characters 0-255
// as those bytes ("#140" of the drawer), anything else "?".
QByteArray CommandBytes(const QString& codes);

// A raw printout for a port or a print queue: its text lines and the program's own
// printer commands, in order. Ports and queues take nothing else.
class RawPrintout {
public:
    // A line of text (AnsiBytes) followed by CR LF.
    RawPrintout& Line(const QString& text);
    RawPrintout& Lines(const QStringList& lines);
    // A command as it is (CommandBytes), without CR LF.
    RawPrintout& Command(const QString& codes);
    RawPrintout& Command(const QByteArray& bytes);
    // A command on a line of its own (followed by CR LF).
    RawPrintout& CommandLine(const QString& codes);
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};
// Lines of text, each followed by CR LF.
QByteArray RawLines(const QStringList& lines);
// The lines of raw output (split at CR LF; bytes read as Latin-1, so control
// codes read back as they were written).
QStringList SplitRawLines(const QByteArray& bytes);
// A page document as printed: control codes dropped from its text.
void MakePrintable(QTextDocument& document);

// ---- Print queues -----------------------------------------------------------

// Installed printers in the platform's order, and the default one (empty when none).
QStringList Printers();
QString DefaultPrinter();
// The installed printer of that name compared without regard to case, else the
// default printer; empty when there is none at all.
QString ChoosePrinter(const QString& name);
// The printer page jobs go to (ImprimeRichEdit): set by the program, else the default.
QString CurrentPrinter();
void SetCurrentPrinter(const QString& name);

// The printout's bytes to the queue exactly as built (a raw job, no filters, no shell).
bool SendRaw(const QString& printer, const RawPrintout& printout, const QString& title, QString* error);
// The document laid out on the printer's pages as one job named title (its text
// MakePrintable).
bool PrintDocument(const QString& printer, const QTextDocument& document, const QString& title,
                   QString* error);
// The page layout of PrintDocument on any printer (tests render to PDF): the whole
// printable area of each sheet, page after page.
void RenderDocument(QPrinter& printer, const QTextDocument& document);

// ---- Capture ----------------------------------------------------------------

struct PrintJob {
    enum Kind { Port, Printer, Page, Preview } kind = Port;
    QString target;    // the port name as asked, or the printer chosen; empty for the preview
    QString device;    // Port: the device or spool file the name maps to
    QString title;     // Printer, Page: the job's title
    QByteArray bytes;  // Port, Printer: the raw bytes
    QStringList text;  // Page, Preview: the lines of the text
    // The job's text line by line (raw bytes split at CR LF).
    QStringList Lines() const;
};

}  // namespace PrintDevices

// Installed by a test for its lifetime (nests): every port write, raw job, page
// job and preview is recorded here instead of reaching a device, a queue or the
// screen. Names are still mapped, so a refused port name stays refused.
//
//   PrintCapture cap;
//   ... print a receipt ...
//   QCOMPARE(cap.Lines(), QStringList{...});
class PrintCapture {
public:
    PrintCapture();
    ~PrintCapture();
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;
    static PrintCapture* Active();

    static inline const QString kDefaultPrinter = QStringLiteral("Impressora Padrao");

    // The printers the capture pretends are installed, and the default one.
    QStringList printers{kDefaultPrinter};
    QString defaultPrinter = kDefaultPrinter;
    // Port names (any case) that fail to open, or open and then fail to write;
    // printers whose jobs fail.
    QStringList failOpen, failWrite, failPrinters;
    // The preview is recorded and, only when this is set, also shown (through Modal::Run).
    bool showPreview = false;

    QList<PrintDevices::PrintJob> jobs;

    // Every line of every job, in order.
    QStringList Lines() const;
    // The last job (an empty Port job when there is none).
    PrintDevices::PrintJob Last() const;
    void Clear() { jobs.clear(); }

    // For the output routines.
    int Record(PrintDevices::PrintJob job);
    void Append(int job, const QByteArray& bytes);
    quint64 Serial() const { return serial_; }

private:
    PrintCapture* previous_;
    quint64 serial_;
};
