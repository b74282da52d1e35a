#pragma once
#include <QDialog>
#include <QList>
#include <utility>

class QCheckBox;
class QPushButton;
class TLogon;

// The two option words of the company row: SCC5 (sales module and receipts) and
// SCC4 (options and the operations that run without the supervisor dialog).
class TFormConfSis : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfSis(QWidget* parent = nullptr);

    QList<QCheckBox*> CaixasSCC5;
    QList<QCheckBox*> CaixasSCC4;
    QPushButton* BitBtnConfirmar;
    QPushButton* BitBtnCancelar;

    QCheckBox* CaixaSCC5(int bit) const;
    QCheckBox* CaixaSCC4(int bit) const;

public slots:
    void FormShow();
    void BitBtnConfirmarClick();
};

// SCC5 and SCC4 of the company row (0 and 0 without a row). Throws SqlError.
std::pair<int, int> LeOpcoes(TLogon& logon);
// Writes both words to the one company row. Throws SqlError.
void GravaOpcoes(TLogon& logon, int scc5, int scc4);
