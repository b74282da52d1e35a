#pragma once
#include "finance/Comissao.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;
namespace Cadastro { class RadioGroup; }

// "Relatorio de taxa de serviço": one waiter's service charge per receipt over a
// range of cash periods, as 40-column text or as a page.
class TFormComissao : public QDialog {
    Q_OBJECT
public:
    explicit TFormComissao(QWidget* parent = nullptr);

    QLineEdit* Edit1;                   // "Caixa de Numero"
    QLineEdit* Edit2;                   // "a"
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QListWidget* ListBox1;              // "Garçon"
    Cadastro::RadioGroup* RadioGroup1;  // "40 Colunas Matricial", "80 Colunas Jato de Tinta"
    QPushButton* BitBtn1;               // "Imprimir"
    QPushButton* BitBtn2;               // "Retornar"

    QList<LinhaServico> Linhas;         // the rows reported last

public slots:
    void FormCreate();
    void BitBtn1Click();
};

// Shared by the two waiter report windows.
namespace CamposComissao {
inline const QString kDicaImprimir = QStringLiteral(
    "Imprimir Relatorio\rCaso haja problema com a impressão\rtalves seja necessario configurar a impressora\r"
    "no menu \"Configuração da impressora\"");
// "Relatorio Comissão" and the first and last period number fields ("0", digits
// only), each with its picker button.
void LinhaPeriodos(QWidget* janela, QVBoxLayout* lay, const QString& rotulo, QLineEdit*& de, QLineEdit*& ate,
                   QToolButton*& pickerDe, QToolButton*& pickerAte);
// Fills the staff list (first line selected); an error goes to the error box.
void Funcionarios(QListWidget* lista);
// The waiter and the periods chosen.
struct Selecao {
    int garcom = 0;
    int de = 0, ate = 0;
    QString funcionario;  // the selected staff line
    QString periodo;      // "Caixa do periodo de:" + first + " a " + last
};
// Nullopt, after telling the user, when the staff line cannot be read, a period
// field holds no number or the last period comes before the first.
std::optional<Selecao> Seleciona(QListWidget* lista, QLineEdit* de, QLineEdit* ate);
}  // namespace CamposComissao
