#pragma once
#include "finance/Pagar.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

// "Arquivo de Duplicatas": the payable titles, one at a time. A title is looked up
// by its number or picked from the list (F9), registered, changed, settled (F6,
// then its payment date) and deleted. Every change reaches the title on show by
// its ID; values typed are never replaced by a stored title without a question. While the window lives it drives itself from F2 and F6 to F9.
class TFormCadDupX : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadDupX(QWidget* parent = nullptr);
    ~TFormCadDupX() override;

    QLineEdit* Edit1;         // "Duplicata"
    QToolButton* SpeedButton1;  // "F9/"
    QLineEdit* Edit2;         // "Codigo"
    QToolButton* SpeedButton2;  // supplier search
    QLineEdit* Edit3;         // "Fornecedor"
    QLineEdit* MaskEdit1;     // "Emissao"
    QLineEdit* MaskEdit2;     // "Vencimento"
    QLineEdit* MaskEdit3;     // "Baixa"
    QLineEdit* Edit4;         // "Valor"
    QLineEdit* Edit5;         // "Juros"
    QPushButton* BitBtn5;     // "&Excluir"
    QPushButton* BitBtn2;     // "F6/&Baixar"
    QPushButton* BitBtn3;     // "F7/Con&firmar"
    QPushButton* BitBtn4;     // "F8/&Retornar"

    QString NovoTitulo = QStringLiteral("N");
    // The title on show (its ID); none after the fields are emptied.
    std::optional<qint64> Mostrado() const { return mostrado_ ? std::optional(mostrado_->id) : std::nullopt; }

public slots:
    void FormCreate();
    void AppMessage(int key);
    void Edit1Exit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Edit2Exit();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void MostraTitulo(const Pagar::Titulo& t);
    void Limpa(bool menosDuplicata = false);
    // The fields but the number, as they stand.
    Pagar::Campos Campos() const;
    // Whether the fields hold values typed since the title was shown or the fields emptied.
    bool Digitados() const;
    // True when the fields may give way to the stored title t: nothing was typed,
    // or the user agreed to drop it.
    bool Descarta(const Pagar::Titulo& t);
    // The title to act on among several of one number: picked in the list.
    std::optional<qint64> Escolhe(const QString& numero);
    void AtualizaExcluir();
    // As it was read: its save refuses to overwrite another terminal's change.
    std::optional<Pagar::Titulo> mostrado_;
    QString numeroMostrado_;
    QString numeroNovo_;  // the number the user agreed to register
    Pagar::Campos exibidos_;  // the fields as last shown or emptied
    Pagar::Campos vazios_;    // the fields emptied
};
