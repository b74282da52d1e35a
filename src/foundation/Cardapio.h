#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class PageReport;
class QWidget;
class TLogon;

// What the back office writes for the web menu: the ATIVO flags of groups and
// products, the option word CARDAPIO, the network values and the pictures in the
// web server's image folder.
namespace Cardapio {

inline constexpr QSize kTamanhoFoto{180, 180};
inline constexpr QSize kTamanhoLogo{430, 119};

// The web server's image folder under the installation root.
QString PastaImagens();
QString ArquivoGrupo(qint64 id);            // "grupo" + ID + ".jpg"
QString ArquivoProduto(const QString& codigo);  // "card" + code + ".jpg", separators made harmless
QString ArquivoLogo();                      // "logo.jpg"

// Flips the flag as stored ("S" <-> empty), so two terminals never undo each other.
void AlternaGrupo(TLogon& logon, qint64 id);
void AlternaProduto(TLogon& logon, qint64 id);

// The option word: 1 takes orders, 2 shows the consumption, 4 launches directly.
int Opcoes(bool pedido, bool consumo, bool direto);
int LeOpcoes(TLogon& logon);
void GravaOpcoes(TLogon& logon, int opcoes);

struct Rede {
    QString ip, wifi, senha;
};
Rede LeRede(TLogon& logon);
// The message for a value that does not fit its column; empty when all fit.
QString ConfereRede(const Rede& rede);
void GravaRede(TLogon& logon, const Rede& rede);

// "http://" + IP + "/cardapio.php?mesa=" + table, as typed.
QString EnderecoMesa(const QString& ip, const QString& mesa);
// The QR code of a text, black modules on white with a four-module margin.
QImage QrCode(const QString& texto, int pixelsPorModulo = 8);
// The table's A4 sheet: the network, how to reach the menu, the address and its QR code.
std::unique_ptr<PageReport> FolhaQrCode(const Rede& rede, const QString& mesa);

// Reads a picture, stretches it to the size and writes it as JPEG in place of the
// old file, which stays untouched when anything fails. False with the reason.
bool GravaImagem(const QString& origem, const QString& destino, QSize tamanho, QString* erro);
// The picture of a file, empty when it is missing or unreadable.
QImage LeImagem(const QString& arquivo);
// The open-picture dialog (through the modal runner); nullopt when cancelled.
std::optional<QString> EscolheImagem(QWidget* parent, const QString& titulo);

}  // namespace Cardapio
