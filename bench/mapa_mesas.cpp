// The table map with 2,000 open comandas.
#include "common/Bench.h"
#include "closing/Mesas.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("table map, 2000 open"), [](Bench::Ambiente& a) {
        // The busy year holds its open comandas; a crowded night adds the rest.
        a.logon->Executa(QStringLiteral(
            "execute block as declare c integer = 1; begin while (c <= %1) do begin "
            "insert into CABMESA (ID, MESA, VENDEDOR, CLIENTE, STATUS, FECHADO, DATA, HORA, TAXA, COUVER) "
            "values (gen_id(CABMESA, 1), lpad(700000 + :c, 6, '0'), 7, 0, mod(:c, 3), '21:00:00', current_date, "
            "'20:00:00', 'N', 'N'); c = c + 1; end end")
                             .arg(qMax(0, 2000 - Bench::ComandasAbertas())));
        Bench::Passo p;
        p.alvoMs = 20;
        p.alvoSentencas = 4;
        p.unidade = QStringLiteral("map");
        p.executa = [] {
            // The map is asked for 2000 entries and must return exactly that many, or the run
            // counts as a failure.
            if (MapaMesas(false, 2000).size() != 2000)
                throw SqlError(QStringLiteral("map is not complete"), QString());
        };
        return p;
    });
}
