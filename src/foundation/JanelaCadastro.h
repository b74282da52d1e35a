#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

// The pieces a register window is built of: heading, buttons, navigator, choices
// and the search's "Novo".
namespace Cadastro {

// The window's heading, in a larger bold font.
QLabel* Titulo(const QString& texto, QWidget* parent);
// The row of buttons at the foot of a register.
QHBoxLayout* Botoes(const QList<QWidget*>& botoes);
// The captions of a statement register's buttons: "Novo", "Excluir", "Retornar".
void LegendasComando(QToolButton* novo, QToolButton* exclui, QToolButton* retorna);
// The navigator's four buttons (first, prior, next, last); a click runs `clique` with 0 to 3.
QWidget* Navegador(QWidget* parent, std::function<void(int botao)> clique);
// A button that never takes the focus (a click leaves the current field's exit step alone).
QToolButton* BotaoRapido(const QString& texto, QWidget* parent);

// A register that opens on its search offers "Novo" there, so that a new record
// is one click away and not only behind Escape. While the opener holds one, the
// next search window created shows the button; pressing it closes the search and
// Pedido() turns true.
class BuscaComNovo {
public:
    BuscaComNovo();
    ~BuscaComNovo();
    BuscaComNovo(const BuscaComNovo&) = delete;
    BuscaComNovo& operator=(const BuscaComNovo&) = delete;
    bool Pedido() const { return pedido_; }

private:
    friend QPushButton* BotaoNovoDaBusca(QDialog* busca, QBoxLayout* lay);
    bool pedido_ = false;
};
// For a search window: its "&Novo" button, put right-aligned in a new row at the
// end of the layout, when its opener offers one (the offer is taken, so windows
// the search opens get none), else nullptr.
QPushButton* BotaoNovoDaBusca(QDialog* busca, QBoxLayout* lay);

// A titled group of exclusive choices.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& titulo, const QStringList& itens, int colunas, QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int i);
    QList<QRadioButton*> botoes;
};

}  // namespace Cadastro
