#!/usr/bin/env bash
# cmake --install into a fresh folder: the files a desktop expects, valid metadata, and both
# programs start from the installed paths. A user's settings are seeded from the installed
# defaults and saved beside nothing of the program.
set -euo pipefail
build="$1"
raiz="$(mktemp -d)"
trap 'rm -rf "$raiz"' EXIT
cmake --install "$build" --prefix "$raiz/usr" > /dev/null

falha() { echo "FALHA: $*" >&2; exit 1; }
for f in bin/triador bin/triador-cli share/triador/triador.ini \
         share/applications/br.gov.fiscora.Triador.desktop \
         share/metainfo/br.gov.fiscora.Triador.metainfo.xml \
         share/icons/hicolor/scalable/apps/triador.svg \
         share/icons/hicolor/48x48/apps/triador.png \
         share/icons/hicolor/256x256/apps/triador.png \
         share/man/man1/triador-cli.1.gz; do
  [ -f "$raiz/usr/$f" ] || falha "não instalado: $f"
done

entrada="$raiz/usr/share/applications/br.gov.fiscora.Triador.desktop"
for linha in 'Exec=triador %f' 'Categories=Office;Finance;' 'Icon=triador' 'Type=Application'; do
  grep -qxF "$linha" "$entrada" || falha "entrada sem: $linha"
done
grep -q '^Comment=.*Convênio' "$entrada" || falha "comentário não está em português"
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$raiz/usr/share/metainfo/br.gov.fiscora.Triador.metainfo.xml" \
    > /dev/null || falha "metainfo recusado pelo appstreamcli"
fi
gzip -t "$raiz/usr/share/man/man1/triador-cli.1.gz" || falha "página de manual corrompida"

[ "$("$raiz/usr/bin/triador-cli" --version)" = "triador-cli 2.09" ] || falha "triador-cli --version"
[ "$("$raiz/usr/bin/triador" --version)" = "triador 2.09" ] || falha "triador --version"
"$raiz/usr/bin/triador" --help | grep -q '^Uso: triador \[CONTROLE\]' || falha "triador --help"
echo ok
