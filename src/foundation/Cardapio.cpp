/*
 * Back-office operations behind the web menu: file names in the web server's image folder, ATIVO
 * flag toggles, the CARDAPIO option bits and network values in EMPRESA, the table address with its
 * QR code sheet, and picture import. Database access goes through TLogon with bound parameters.
 * Pictures are written through QSaveFile, so a failed save leaves the old file as it was.
 */
#include "foundation/Cardapio.h"

#include "foundation/Logon.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"
#include "platform/Paths.h"
#include "foundation/SharedRoutines.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <qrencode.h>

namespace Cardapio {

QString PastaImagens() { return Paths::Map(QStringLiteral("C:\\kestrom\\webserver\\www\\cardapio\\image\\")); }

namespace {

QString NaPasta(const QString& nome) { return QDir(PastaImagens()).filePath(nome); }

}  // namespace

QString ArquivoGrupo(qint64 id) { return NaPasta(QStringLiteral("grupo%1.jpg").arg(id)); }

QString ArquivoProduto(const QString& codigo)
{
    // The code comes from the user: no separator or drive mark may reach the path.
    QString nome = codigo.trimmed();
    for (QChar& c : nome)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32 || QStringLiteral("*?\"<>|").contains(c))
            c = u'_';
    return NaPasta(QStringLiteral("card") + nome + QStringLiteral(".jpg"));
}

QString ArquivoLogo() { return NaPasta(QStringLiteral("logo.jpg")); }

namespace {

// The table name is spliced into the SQL text, and only the fixed names from AlternaGrupo and
// AlternaProduto reach it; the ID is bound.
void Alterna(TLogon& logon, const char* tabela, qint64 id)
{
    // Literals of one type (CHAR) would pad the empty flag to a blank.
    logon.Executa(QStringLiteral("update %1 set ATIVO = iif(coalesce(ATIVO, '') = 'S', "
                                 "cast('' as varchar(1)), cast('S' as varchar(1))) where ID = ?")
                      .arg(QLatin1String(tabela)),
                  {id});
}

}  // namespace

void AlternaGrupo(TLogon& logon, qint64 id) { Alterna(logon, "TIPOS", id); }
void AlternaProduto(TLogon& logon, qint64 id) { Alterna(logon, "PRODUTOS", id); }

// E.g. taking orders and launching directly, without showing consumption: 1 + 4 = 5.
int Opcoes(bool pedido, bool consumo, bool direto) { return (pedido ? 1 : 0) + (consumo ? 2 : 0) + (direto ? 4 : 0); }

int LeOpcoes(TLogon& logon)
{
    // A NULL column reads as 0.
    return logon.Valor(QStringLiteral("select first 1 coalesce(CARDAPIO, 0) from EMPRESA")).toInt();
}

void GravaOpcoes(TLogon& logon, int opcoes)
{
    // No WHERE clause, so every EMPRESA row gets the value.
    logon.Executa(QStringLiteral("update EMPRESA set CARDAPIO = ?"), {opcoes});
}

Rede LeRede(TLogon& logon)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Empresa"),
                                    QStringLiteral("select first 1 IP, WIFI, SENHA from EMPRESA"), {},
                                    QStringLiteral("open"));
    Rede r;
    // With no EMPRESA row, all three values stay empty.
    if (q.next())
        r = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return r;
}

QString ConfereRede(const Rede& rede)
{
    // References to the fields with their column limits; the first value over its limit names the
    // message.
    const struct {
        const QString& valor;
        const char* rotulo;
        int tamanho;
    } campos[] = {{rede.ip, "IP do Servidor", 30}, {rede.wifi, "Rede WIFI", 20}, {rede.senha, "Senha WIFI", 20}};
    for (const auto& c : campos)
        if (c.valor.size() > c.tamanho)
            return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres.")
                .arg(QString::fromUtf8(c.rotulo))
                .arg(c.tamanho);
    return QString();
}

void GravaRede(TLogon& logon, const Rede& rede)
{
    logon.Executa(QStringLiteral("update EMPRESA set IP = ?, WIFI = ?, SENHA = ?"), {rede.ip, rede.wifi, rede.senha});
}

QString EnderecoMesa(const QString& ip, const QString& mesa)
{
    // Nothing is escaped: a table text with spaces or "&" enters the URL as typed.
    return QStringLiteral("http://") + ip + QStringLiteral("/cardapio.php?mesa=") + mesa;
}

QImage QrCode(const QString& texto, int pixelsPorModulo)
{
    const QByteArray dados = texto.toUtf8();
    // Version 0 lets libqrencode pick the smallest fitting version, at medium error correction, in
    // 8-bit mode and case-sensitive. A null result (e.g. text too long) gives an empty image.
    QRcode* qr = QRcode_encodeString(dados.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!qr)
        return QImage();
    const int margem = 4;
    // E.g. a 25-module code at 8 pixels per module: (25 + 8) × 8 = 264 pixels per side.
    const int lado = (qr->width + 2 * margem) * pixelsPorModulo;
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x) {
            // The lowest bit of each module byte marks a dark module.
            if (!(qr->data[y * qr->width + x] & 1))
                continue;
            for (int dy = 0; dy < pixelsPorModulo; ++dy)
                for (int dx = 0; dx < pixelsPorModulo; ++dx)
                    img.setPixel((x + margem) * pixelsPorModulo + dx, (y + margem) * pixelsPorModulo + dy,
                                 qRgb(0, 0, 0));
        }
    QRcode_free(qr);
    return img;
}

std::unique_ptr<PageReport> FolhaQrCode(const Rede& rede, const QString& mesa)
{
    auto r = std::make_unique<PageReport>(QStringLiteral("Acesse nossa WIFI"));
    r->NumeraPaginas(false);
    const QString endereco = EnderecoMesa(rede.ip, mesa);
    r->Texto(QStringLiteral("Rede : ") + rede.wifi + QStringLiteral("  Senha : ") + rede.senha, Qt::AlignHCenter, 16,
             true);
    r->Texto(QString(), Qt::AlignHCenter, 16);
    r->Texto(QStringLiteral("Com seu Celular, visualize o QrCode  para acessar o Cardapio"), Qt::AlignHCenter, 14);
    r->Texto(QStringLiteral("ou no navegador do seu celular  digite o endereco a baixo"), Qt::AlignHCenter, 14);
    r->Texto(endereco, Qt::AlignHCenter, 14, true);
    r->Texto(QString(), Qt::AlignHCenter, 14);
    r->Imagem(QrCode(endereco), 90);
    return r;
}

bool GravaImagem(const QString& origem, const QString& destino, QSize tamanho, QString* erro)
{
    QImageReader leitor(origem);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível ler a imagem %1").arg(origem);
        return false;
    }
    const QImage final = RedimensionaImagem(imagem, tamanho.width(), tamanho.height());
    // The destination folder is created first if it is missing.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QSaveFile arquivo(destino);
    // commit replaces destino only after the whole JPEG (quality 90) is written. On failure the
    // temporary file is discarded and the old picture stays.
    if (!arquivo.open(QIODevice::WriteOnly) || !final.save(&arquivo, "JPG", 90) || !arquivo.commit()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar a imagem %1").arg(destino);
        return false;
    }
    return true;
}

QImage LeImagem(const QString& arquivo)
{
    QImageReader leitor(arquivo);
    return leitor.read();
}

std::optional<QString> EscolheImagem(QWidget* parent, const QString& titulo)
{
    QFileDialog janela(parent, titulo);
    // Qt's own dialog rather than the system one, run through Modal::Run.
    janela.setOption(QFileDialog::DontUseNativeDialog);
    janela.setFileMode(QFileDialog::ExistingFile);
    janela.setAcceptMode(QFileDialog::AcceptOpen);
    janela.setNameFilter(QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)"));
    // Cancelling, or accepting with no file selected, gives nullopt.
    if (Modal::Run(janela) != QDialog::Accepted || janela.selectedFiles().isEmpty())
        return std::nullopt;
    return janela.selectedFiles().first();
}

}  // namespace Cardapio
