#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts in src/: new texts arrive unfinished, texts no
# longer in the sources are dropped. Then translate the unfinished ones (for example with linguist);
# the "translations" test lists whatever is still missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
lupdate="$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)"
for ts in translations/kestrova_*.ts; do
    case "$ts" in
    # English is the language of the source texts: it only needs the plural forms.
    */kestrova_en.ts) "$lupdate" -silent -no-obsolete -locations none -pluralonly src -ts "$ts" ;;
    *) "$lupdate" -silent -no-obsolete -locations none src -ts "$ts" ;;
    esac
done
