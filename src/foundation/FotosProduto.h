#pragma once

#include <QSize>
#include <QString>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pictures of products, groups and complements, one small file per code.
namespace Cadastro {

// The "Icone do Produto" box: the picture and its "&Alterar Imagem" button.
QGroupBox* PainelImagem(QWidget* parent, QLabel** imagem, QPushButton** altera);
// "c:\kestrom\bares\imagens\" + prefix + code + ".jpg"; empty for an empty code or
// a name that would leave the pictures' folder.
QString ArquivoImagem(const QString& prefixo, const QString& codigo);
// The picture box's size for a picture: 47 pixels high and W / r wide, r = H / 47
// rounded; nullopt when r is 0 (under 24 pixels high).
std::optional<QSize> TamanhoMiniatura(const QSize& original);
// Shows the record's picture: a whole-number code is first rewritten with six
// digits in the code field (any other text trimmed); no file leaves the box empty.
void MostraImagem(QLabel* imagem, QLineEdit* codigo, const QString& prefixo);
// Scales the picture file `origem` and puts it in place of `destino`, which is
// replaced only once the new one is written. Answers the refusal, empty when done.
QString GravaImagem(const QString& origem, const QString& destino);
// "&Alterar Imagem": picks a file, stores it for the code and shows it.
void AlteraImagem(QWidget* parent, QLabel* imagem, QLineEdit* codigo, const QString& prefixo);

}  // namespace Cadastro
