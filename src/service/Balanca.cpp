/*
 * Talks to serial weighing scales. A model's family decides the request sent (Pedido), how a frame
 * is cut from the bytes received (ExtraiQuadro) and how a frame reads as a weight or a status
 * (Interpreta). BalancaSerial drives one port: LePeso drops stale input, writes the request and
 * starts espera_; Chegou gathers bytes until a frame comes out, and Esgotou reports a missing or
 * invalid answer when the time runs out. Apart from the Desligada answer, every reading leaves
 * through Reporta, which clears pendente_, emits Leu and, while MonitorarBalanca is set, asks
 * again after intervaloMonitor.
 */
#include "service/Balanca.h"

#include "platform/PrintDevices.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTimer>

namespace Balanca {

namespace {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ENQ = 0x05;
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;

enum class Familia { Nenhuma, StxEtx, Linha, Magellan };

// Every model not named in the cases below falls into the STX/ETX family through default.
Familia FamiliaDe(Modelo m)
{
    switch (m) {
    case Modelo::Nenhuma: return Familia::Nenhuma;
    case Modelo::Urano:
    case Modelo::UranoPOP:
    case Modelo::LucasTec: return Familia::Linha;
    case Modelo::Magellan: return Familia::Magellan;
    default: return Familia::StxEtx;
    }
}

// A frame of one repeated status letter ("IIIII").
std::optional<Estado> EstadoRepetido(const QByteArray& t)
{
    // count(t[0]) == size means the frame is one letter repeated: "IIIII" gives Instavel, while
    // "II0II" gives nullopt.
    if (t.isEmpty() || t.count(t[0]) != t.size())
        return std::nullopt;
    switch (t[0]) {
    case 'I': return Estado::Instavel;
    case 'N': return Estado::Negativo;
    case 'S': return Estado::Sobrecarga;
    default: return std::nullopt;
    }
}

LeituraBalanca ComPeso(Decimal peso, const QByteArray& quadro) { return {Estado::Peso, peso, quadro}; }
LeituraBalanca Com(Estado e, const QByteArray& quadro) { return {e, Decimal(), quadro}; }

// Kilograms written with either decimal mark, rounded to grams ("1,2346" -> 1,235).
Decimal Quilos(QString s) { return Decimal::FromDouble(s.replace(u',', u'.').toDouble()); }

// Digits only: grams; digits with one "." or ",": kg.
std::optional<Decimal> PesoDosDigitos(const QByteArray& t)
{
    // Both patterns are anchored, so the whole frame must match: "01234" is digits only and goes
    // to FromMilli as 1234.
    static const QRegularExpression gramas(QStringLiteral("^[0-9]+$"));
    // One to four decimals are required and the integer part may be empty: "1,5" and ".5" both
    // match, "12," does not.
    static const QRegularExpression kg(QStringLiteral("^[0-9]*[.,][0-9]{1,4}$"));
    const QString s = QString::fromLatin1(t);
    if (gramas.match(s).hasMatch())
        return Decimal::FromMilli(s.toLongLong());
    if (kg.match(s).hasMatch())
        return Quilos(s);
    return std::nullopt;
}

}  // namespace

const QStringList& NomesModelos()
{
    static const QStringList nomes{QStringLiteral("Nenhuma"),  QStringLiteral("Filizola"), QStringLiteral("Toledo"),
                                   QStringLiteral("Toledo2180"), QStringLiteral("Urano"),  QStringLiteral("LucasTec"),
                                   QStringLiteral("Magna"),    QStringLiteral("Digitron"), QStringLiteral("Magellan"),
                                   QStringLiteral("UranoPOP"), QStringLiteral("Lider")};
    return nomes;
}

Modelo ModeloDoIndice(int indice)
{
    // The index is cast straight to Modelo, so the order of NomesModelos must follow Modelo's
    // values; an index outside the list gives Nenhuma.
    if (indice < 0 || indice >= NomesModelos().size())
        return Modelo::Nenhuma;
    return static_cast<Modelo>(indice);
}

QString TextoEstado(const LeituraBalanca& l)
{
    switch (l.estado) {
    case Estado::Peso: return QStringLiteral("Balança: peso lido");
    case Estado::Instavel: return QStringLiteral("Balança: peso instável, aguarde");
    case Estado::Negativo: return QStringLiteral("Balança: peso negativo, verifique a tara");
    case Estado::Sobrecarga: return QStringLiteral("Balança: sobrecarga");
    case Estado::SemResposta: return QStringLiteral("Balança não responde: verifique cabo, porta e modelo");
    case Estado::Invalida: return QStringLiteral("Balança: resposta inválida, verifique modelo e velocidade");
    case Estado::Desligada: return QStringLiteral("Balança desligada");
    }
    return {};
}

QByteArray Pedido(Modelo m)
{
    switch (FamiliaDe(m)) {
    case Familia::Nenhuma: return {};
    case Familia::Magellan: return QByteArrayLiteral("S11\r");
    default: return QByteArray(1, ENQ);
    }
}

std::optional<QByteArray> ExtraiQuadro(Modelo m, QByteArray& recebido)
{
    switch (FamiliaDe(m)) {
    case Familia::Nenhuma: return std::nullopt;
    case Familia::StxEtx: {
        // Bytes before STX are discarded together with the frame: "xx\x02" "00123\x03" yields
        // "00123" and leaves recebido empty. With no ETX yet, recebido is kept whole to wait for
        // more bytes.
        const qsizetype inicio = recebido.indexOf(STX);
        if (inicio < 0)
            return std::nullopt;
        const qsizetype fim = recebido.indexOf(ETX, inicio + 1);
        if (fim < 0)
            return std::nullopt;
        QByteArray q = recebido.mid(inicio + 1, fim - inicio - 1);
        recebido.remove(0, fim + 1);
        return q;
    }
    case Familia::Linha:
    case Familia::Magellan:
        for (;;) {
            // The earlier of CR or LF ends the line, so "1,234\r\n" yields "1,234" and then an
            // empty line, which the loop skips.
            qsizetype fim = recebido.indexOf(CR);
            const qsizetype lf = recebido.indexOf(LF);
            if (fim < 0 || (lf >= 0 && lf < fim))
                fim = lf;
            if (fim < 0)
                return std::nullopt;
            QByteArray q = recebido.left(fim);
            recebido.remove(0, fim + 1);
            // Line models may still wrap a line in STX/ETX; those bytes are dropped before the
            // emptiness test.
            q.removeIf([](char c) { return c == STX || c == ETX; });
            if (!q.trimmed().isEmpty())
                return q;
        }
    }
    return std::nullopt;
}

LeituraBalanca Interpreta(Modelo m, const QByteArray& quadro)
{
    const QByteArray t = quadro.trimmed();
    switch (FamiliaDe(m)) {
    case Familia::Nenhuma: return Com(Estado::Invalida, quadro);
    case Familia::StxEtx: {
        // The width is checked on the untrimmed frame: a Toledo2180 frame must have six
        // characters, every other STX/ETX model five.
        const int largura = m == Modelo::Toledo2180 ? 6 : 5;
        if (quadro.size() != largura)
            return Com(Estado::Invalida, quadro);
        if (const auto e = EstadoRepetido(t))
            return Com(*e, quadro);
        if (const auto p = PesoDosDigitos(t))
            return ComPeso(*p, quadro);
        return Com(Estado::Invalida, quadro);
    }
    case Familia::Linha: {
        // Upper-casing lets "Peso L: 1,234 kg" match; the INST and SOBRE tests run before the
        // pattern, so such words win anywhere in the line.
        const QString s = QString::fromLatin1(t).toUpper();
        if (s.contains(QLatin1String("INST")))
            return Com(Estado::Instavel, quadro);
        if (s.contains(QLatin1String("SOBRE")))
            return Com(Estado::Sobrecarga, quadro);
        // Example: "PESO L: 1,234 KG" leaves group 1 and group 2 empty and group 3 "1,234", read
        // by Quilos as 1.234 kg; "I 1,234" reads as unstable, "-0,500" as negative.
        static const QRegularExpression re(
            QStringLiteral("^(?:PESO\\s*L?\\s*:)?\\s*(I\\s*)?(-)?\\s*([0-9]*[.,][0-9]{1,4})\\s*(?:KG)?$"));
        const QRegularExpressionMatch r = re.match(s);
        if (!r.hasMatch())
            return Com(Estado::Invalida, quadro);
        if (!r.captured(1).isEmpty())
            return Com(Estado::Instavel, quadro);
        if (!r.captured(2).isEmpty())
            return Com(Estado::Negativo, quadro);
        return ComPeso(Quilos(r.captured(3)), quadro);
    }
    case Familia::Magellan: {
        // The status answers are fixed texts compared with the trimmed frame.
        if (t == "S141")
            return Com(Estado::Instavel, quadro);
        if (t == "S143")
            return Com(Estado::Negativo, quadro);
        if (t == "S144")
            return Com(Estado::Sobrecarga, quadro);
        // Example: "S1101234" captures "01234", passed to FromMilli as 1234; four or five digits
        // are accepted.
        static const QRegularExpression re(QStringLiteral("^S11([0-9]{4,5})$"));
        const QRegularExpressionMatch r = re.match(QString::fromLatin1(t));
        if (!r.hasMatch())
            return Com(Estado::Invalida, quadro);
        return ComPeso(Decimal::FromMilli(r.captured(1).toLongLong()), quadro);
    }
    }
    return Com(Estado::Invalida, quadro);
}

QStringList CaminhosPorta(const QString& porta, QString* erro)
{
    // erro is written on every failure path, so callers must pass a valid pointer.
    const PrintDevices::PortTarget t = PrintDevices::MapPort(porta);
    if (t.kind == PrintDevices::PortTarget::Device)
        return t.paths;
    if (t.kind == PrintDevices::PortTarget::SpoolFile)
        *erro = QStringLiteral("A porta da balança \"%1\" não é uma porta serial.\nUse COM1 a COM99.").arg(porta.trimmed());
    else if (porta.trimmed().isEmpty())
        *erro = QStringLiteral("Nenhuma porta serial foi informada para a balança.");
    else
        *erro = QStringLiteral("A porta da balança \"%1\" não é permitida.\nUse COM1 a COM99.").arg(porta.trimmed());
    return {};
}

}  // namespace Balanca

// ---- Driver -----------------------------------------------------------------------

BalancaSerial::BalancaSerial(QObject* parent) : QObject(parent), serial_(new QSerialPort(this)), espera_(new QTimer(this)),
                                  monitor_(new QTimer(this))
{
    // Registering the type lets Leu carry a LeituraBalanca through queued signal connections.
    qRegisterMetaType<LeituraBalanca>();
    espera_->setSingleShot(true);
    monitor_->setSingleShot(true);
    connect(serial_, &QSerialPort::readyRead, this, &BalancaSerial::Chegou);
    connect(espera_, &QTimer::timeout, this, &BalancaSerial::Esgotou);
    // The timer checks again when it fires, since monitoring may have been turned off or the port
    // closed meanwhile; it reuses the timeout of the last LePeso.
    connect(monitor_, &QTimer::timeout, this, [this] {
        if (MonitorarBalanca && Ativo())
            LePeso(timeout_);
    });
}

BalancaSerial::~BalancaSerial() { Desativar(); }

bool BalancaSerial::Ativar(QString* erro)
{
    // Any open port is closed first; each listed path that exists is tried in turn, and the error
    // of the last failed attempt is kept.
    Desativar();
    const QStringList caminhos = Balanca::CaminhosPorta(porta, erro);
    if (caminhos.isEmpty())
        return false;
    QString ultimo;
    for (const QString& c : caminhos) {
        if (!QFileInfo::exists(c))
            continue;
        if (AtivarCaminho(c, &ultimo))
            return true;
    }
    *erro = ultimo.isEmpty() ? QStringLiteral("A balança da porta %1 não foi encontrada.\n"
                                              "Verifique se ela está ligada e conectada.")
                                   .arg(porta.trimmed())
                             : ultimo;
    return false;
}

bool BalancaSerial::AtivarCaminho(const QString& caminho, QString* erro)
{
    Desativar();
    serial_->setPortName(caminho);
    if (!serial_->open(QIODevice::ReadWrite)) {
        *erro = QStringLiteral("Não foi possível abrir a porta da balança %1 (%2).")
                    .arg(porta.trimmed(), serial_->errorString());
        return false;
    }
    // Only speed and data bits are set here; parity, stop bits and flow control are not changed.
    const bool ok = serial_->setBaudRate(baud) && serial_->setDataBits(static_cast<QSerialPort::DataBits>(dataBits));
    if (!ok) {
        *erro = QStringLiteral("A porta da balança %1 não aceitou a velocidade %2 com %3 bits de dados.")
                    .arg(porta.trimmed())
                    .arg(baud)
                    .arg(dataBits);
        serial_->close();
        return false;
    }
    // Drops anything the port buffered before it was set up, so the first request starts clean.
    serial_->clear();
    recebido_.clear();
    return true;
}

void BalancaSerial::Desativar()
{
    espera_->stop();
    monitor_->stop();
    pendente_ = false;
    recebido_.clear();
    if (serial_->isOpen())
        serial_->close();
}

bool BalancaSerial::Ativo() const { return serial_->isOpen(); }

void BalancaSerial::LePeso(int timeoutMs)
{
    // timeout_ is stored before the checks below, so the monitor timer reuses even the timeout of
    // a call that was ignored.
    timeout_ = timeoutMs;
    if (!Ativo()) {
        emit Leu(LeituraBalanca{Balanca::Estado::Desligada, Decimal(), {}});
        return;
    }
    // While a request is still pending, a new one is ignored; its answer or timeout will report
    // for both.
    if (pendente_)
        return;
    monitor_->stop();
    recebido_.clear();
    serial_->readAll();  // an answer to an earlier question is no answer to this one
    pendente_ = true;
    serial_->write(Balanca::Pedido(modelo));
    espera_->start(timeoutMs);
}

void BalancaSerial::Chegou()
{
    recebido_ += serial_->readAll();
    // Bytes arriving with no request pending are kept only while monitoring; otherwise they are
    // dropped so they cannot pass as a later answer.
    if (!pendente_ && !MonitorarBalanca) {
        recebido_.clear();
        return;
    }
    // Only the first complete frame of the buffer is read, because Reporta clears recebido_,
    // dropping any frame that follows it.
    if (const std::optional<QByteArray> q = Balanca::ExtraiQuadro(modelo, recebido_))
        Reporta(Balanca::Interpreta(modelo, *q));
    else if (recebido_.size() > 256)
        Reporta(LeituraBalanca{Balanca::Estado::Invalida, Decimal(), recebido_.left(64)});
}

void BalancaSerial::Esgotou()
{
    // A timeout arriving after Reporta or Desativar has already ended the request does nothing.
    if (!pendente_)
        return;
    // Bytes received but never forming a frame give Invalida, while silence gives SemResposta.
    Reporta(LeituraBalanca{recebido_.isEmpty() ? Balanca::Estado::SemResposta : Balanca::Estado::Invalida, Decimal(), recebido_});
}

void BalancaSerial::Reporta(const LeituraBalanca& l)
{
    espera_->stop();
    // State is cleared before Leu is emitted, so a slot connected to Leu may call LePeso again at
    // once without being ignored as pending.
    pendente_ = false;
    recebido_.clear();
    emit Leu(l);
    if (MonitorarBalanca && Ativo())
        monitor_->start(intervaloMonitor);
}

