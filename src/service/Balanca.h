#pragma once
#include "platform/Decimal.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QSerialPort;
class QTimer;

// A weighing scale on a serial port: the request each model expects, the frame
// it answers, and a small driver that asks for one weight at a time.
//
// The answers, per model (STX = 0x02, ETX = 0x03, ENQ = 0x05, CR = 0x0D):
//   Filizola, Toledo, Digitron, Magna, Lider: ENQ -> STX + 5 characters + ETX
//   Toledo2180:                                ENQ -> STX + 6 characters + ETX
//     the characters are the weight in grams ("01235" = 1,235 kg) or in kg with
//     a decimal point ("1.235"); all "I" = unstable, all "N" = negative, all
//     "S" = overload.
//   Urano, UranoPOP, LucasTec: ENQ -> a text line ending in CR holding the weight
//     in kg with a decimal mark ("PESO L:  1,235 kg"); "I" before the number or a
//     text with "INST" = unstable, "SOBRE" = overload, a minus sign = negative.
//   Magellan: "S11" CR -> "S11" + weight in grams (4 or 5 digits) + CR;
//     "S141" = unstable, "S143" = negative, "S144" = overload.
// Anything else is a garbled answer; no answer within the time-out is silence.
// Neither is ever reported as a weight: a real 0 comes only from a scale that
// answered 0.
struct LeituraBalanca;

namespace Balanca {

enum class Modelo { Nenhuma, Filizola, Toledo, Toledo2180, Urano, LucasTec, Magna, Digitron, Magellan, UranoPOP, Lider };

// The model list's entries in the settings' index order ("Nenhuma" is 0).
const QStringList& NomesModelos();
// The model of a list index; Nenhuma for any index out of range.
Modelo ModeloDoIndice(int indice);

// What one question to the scale came back with.
enum class Estado {
    Peso,           // a weight (0 included: the scale said so)
    Instavel,       // the plate is still moving
    Negativo,       // below zero (tare)
    Sobrecarga,     // over the scale's capacity
    SemResposta,    // nothing arrived in time
    Invalida,       // bytes arrived that no frame of the model explains
    Desligada,      // the scale's port is not open
};

// The status text of a reading for the screen ("Peso lido" etc.).
QString TextoEstado(const LeituraBalanca& l);

// The bytes that ask the model for one weight (empty for Nenhuma).
QByteArray Pedido(Modelo m);
// Takes the first complete answer frame out of the bytes received so far and
// answers its contents (without the framing bytes); nullopt when none is complete
// yet. Bytes before a frame's start are dropped with it.
std::optional<QByteArray> ExtraiQuadro(Modelo m, QByteArray& recebido);
// The reading of one frame's contents.
LeituraBalanca Interpreta(Modelo m, const QByteArray& quadro);

// The device files a port name of the settings may open, in the order to try.
// Names go through the printer-port mapping; only device files are allowed (a
// spool file is no scale), anything else is refused with a message.
QStringList CaminhosPorta(const QString& porta, QString* erro);

}  // namespace Balanca

// What one question to the scale came back with.
struct LeituraBalanca {
    Balanca::Estado estado = Balanca::Estado::SemResposta;
    Decimal peso;         // kg, three decimals; only meaningful for Peso
    QByteArray resposta;  // the bytes that came back (for the status text)
};

// The scale itself: opened on a port, asked for one weight at a time; every
// answer, silence or garbage is reported through Leu.
class BalancaSerial : public QObject {
    Q_OBJECT
public:
    explicit BalancaSerial(QObject* parent = nullptr);
    ~BalancaSerial() override;

    Balanca::Modelo modelo = Balanca::Modelo::Toledo;
    QString porta = QStringLiteral("COM1");
    int baud = 2400;
    int dataBits = 8;
    // Keeps asking by itself after each answer while the port is open.
    bool MonitorarBalanca = false;
    // The pause between two questions while monitoring.
    int intervaloMonitor = 200;

    // Opens the port named in `porta` (through the port mapping). False with a
    // message for the user when the name is refused or no device opens.
    bool Ativar(QString* erro);
    // Opens a device file that was already checked (CaminhosPorta) or a test's
    // pseudo-terminal.
    bool AtivarCaminho(const QString& caminho, QString* erro);
    void Desativar();
    bool Ativo() const;
    // Asks for one weight; Leu follows with the answer, or with silence after
    // timeoutMs. A question while one is pending is not sent twice.
    void LePeso(int timeoutMs);
    bool Pendente() const { return pendente_; }

signals:
    void Leu(const LeituraBalanca& leitura);

private:
    void Chegou();
    void Esgotou();
    void Reporta(const LeituraBalanca& l);

    QSerialPort* serial_;
    QTimer* espera_;
    QTimer* monitor_;
    QByteArray recebido_;
    bool pendente_ = false;
    int timeout_ = 500;
};

Q_DECLARE_METATYPE(LeituraBalanca)
