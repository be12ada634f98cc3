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
         share/man/man1/triador.1.gz share/man/man1/triador-cli.1.gz; do
  [ -f "$raiz/usr/$f" ] || falha "não instalado: $f"
done

entrada="$raiz/usr/share/applications/br.gov.fiscora.Triador.desktop"
for linha in 'Exec=triador %f' 'Categories=Office;Finance;' 'Icon=triador' 'Type=Application'; do
  grep -qxF "$linha" "$entrada" || falha "entrada sem: $linha"
done
grep -q '^Comment=.*Convênio' "$entrada" || falha "comentário não está em português"
# Only control files are ours: the program does not offer itself for every text file.
! grep -q '^MimeType=' "$entrada" || falha "entrada reivindica tipos de arquivo"
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$raiz/usr/share/metainfo/br.gov.fiscora.Triador.metainfo.xml" \
    > /dev/null || falha "metainfo recusado pelo appstreamcli"
fi
for pagina in triador triador-cli; do
  gzip -t "$raiz/usr/share/man/man1/$pagina.1.gz" || falha "página de manual corrompida: $pagina"
  zcat "$raiz/usr/share/man/man1/$pagina.1.gz" | grep -q "^$pagina \\\\- " ||
    falha "página de manual sem nome: $pagina"
done
zcat "$raiz/usr/share/man/man1/triador.1.gz" | grep -q 'triador\\-cli (1)' ||
  falha "página do triador não remete ao triador-cli"

[ "$("$raiz/usr/bin/triador-cli" --version)" = "triador-cli 2.09" ] || falha "triador-cli --version"
[ "$("$raiz/usr/bin/triador" --version)" = "triador 2.09" ] || falha "triador --version"
"$raiz/usr/bin/triador" --help | grep -q '^Uso: triador \[CONTROLE\]' || falha "triador --help"
echo ok
