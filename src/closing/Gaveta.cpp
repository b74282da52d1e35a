/*
 * Turns a drawer command string into bytes and sends them to the configured port or print queue.
 * TGaveta holds the model, port and command. SetModelo clears the active flag, and Bytes decides
 * whether the model sends the command at all. AbreGaveta checks the model, then the bytes, then
 * the port, in that order, and sets the active flag only after a write that succeeded.
 */
#include "closing/Gaveta.h"

#include "platform/PrintDevices.h"

QStringList ModelosGaveta()
{
    return {QStringLiteral("gavNenhuma"), QStringLiteral("gavSerialMenno"), QStringLiteral("gavSerialGerbo"),
            QStringLiteral("gavImpressoraECF"), QStringLiteral("gavImpressoraComum")};
}

QStringList PortasGaveta()
{
    return {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
            QStringLiteral("COM5"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3")};
}

QStringList ComandosGaveta()
{
    return {QStringLiteral("#027,#112,#048,#050 | Zantus"), QStringLiteral("#027,p,#000,#050,#200 | Schalter"),
            QStringLiteral("#027,p,0,#050,#200 | Mecaf"), QStringLiteral("#027,v,#140 | Bematech"),
            QStringLiteral("#254 | Daruma")};
}

QByteArray BytesComandoGaveta(const QString& comando)
{
    QString texto = comando;
    // The maker's label after " | " is cut off before the pieces are parsed.
    const int rotulo = texto.indexOf(QStringLiteral(" | "));
    if (rotulo >= 0)
        texto.truncate(rotulo);
    QByteArray bytes;
    for (const QString& peca : texto.split(QLatin1Char(','))) {
        const QString p = peca.trimmed();
        if (p.isEmpty())
            continue;
        bool ok = false;
        // A piece such as "#12" becomes the single byte 12; a lone "#", a piece that is not a
        // number, or a value above 255 goes to PrintDevices::CommandBytes as written, the same as
        // a plain piece such as "x".
        const int codigo = p.size() > 1 && p.startsWith(QLatin1Char('#')) ? p.mid(1).toInt(&ok) : 0;
        if (ok && codigo >= 0 && codigo <= 255)
            bytes.append(char(codigo));
        else
            bytes.append(PrintDevices::CommandBytes(p));
    }
    return bytes;
}

bool TGaveta::SetModelo(int ordinal)
{
    // The size of ModelosGaveta bounds the ordinal, so that list and the enum must keep the same
    // order and count.
    if (ordinal < 0 || ordinal >= ModelosGaveta().size())
        return false;
    modelo_ = ModeloGaveta(ordinal);
    // A new model clears the active flag until a drawer has been opened with it.
    ativo_ = false;
    return true;
}

QByteArray TGaveta::Bytes() const
{
    switch (modelo_) {
    case ModeloGaveta::SerialMenno:
    case ModeloGaveta::SerialGerbo:
    case ModeloGaveta::ImpressoraComum:
        return BytesComandoGaveta(StrComando);
    case ModeloGaveta::Nenhuma:
    case ModeloGaveta::ImpressoraECF:
        break;
    }
    return {};
}

bool TGaveta::AbreGaveta(QString* erro)
{
    auto falha = [&](const QString& texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    // Each failure leaves erro holding a reason the user can read; a null erro only loses that
    // reason.
    if (modelo_ == ModeloGaveta::Nenhuma)
        return falha(QStringLiteral("Modelo de gaveta nao definido."));
    // A fiscal printer's drawer is driven by the fiscal printer's own protocol,
    // which this installation does not speak.
    if (modelo_ == ModeloGaveta::ImpressoraECF)
        return falha(QStringLiteral("Gaveta em impressora fiscal (ECF) nao suportada."));
    const QByteArray bytes = Bytes();
    if (bytes.isEmpty())
        return falha(QStringLiteral("Comando da gaveta nao informado."));
    const QString porta = Porta.trimmed();
    if (porta.isEmpty())
        return falha(QStringLiteral("Porta da gaveta nao informada."));

    QString motivo;
    if (modelo_ == ModeloGaveta::ImpressoraComum) {
        // A drawer on a common printer may be named by its print queue.
        for (const QString& impressora : PrintDevices::Printers())
            if (impressora.compare(porta, Qt::CaseInsensitive) == 0) {
                if (!PrintDevices::SendRaw(impressora, PrintDevices::RawPrintout().Command(bytes), QStringLiteral("Gaveta"), &motivo))
                    return falha(motivo);
                ativo_ = true;
                return true;
            }
    }
    auto p = PrintDevices::Port::Open(porta, &motivo);
    if (!p || !p->Write(PrintDevices::RawPrintout().Command(bytes), &motivo))
        return falha(motivo);
    ativo_ = true;
    return true;
}
