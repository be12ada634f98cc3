#!/usr/bin/env python3
"""Every #include between the rooms of src/ runs downward.

A room may include its own files and those of rooms on a lower floor; never a room above it or
beside it on its own floor, so no two rooms include each other. Every include is written
room/File.h from src/, and a room missing from the table below is an error: a new room takes
its floor here first.
usage: scripts/confere-salas.py [SRC_DIR]
"""
import pathlib
import re
import sys

# From the bottom up.
ANDARES = [
    ["formats"],
    ["common"],
    ["opening", "page"],
    ["extraction"],
    ["validation", "receipt", "lookup", "diagnosis", "workbench"],
    ["cli", "app"],
]
ANDAR = {sala: n for n, salas in enumerate(ANDARES) for sala in salas}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def confere(raiz: pathlib.Path) -> list[str]:
    erros = []
    for sala in sorted(p.name for p in raiz.iterdir() if p.is_dir()):
        if sala not in ANDAR:
            erros.append(f"{sala}: a room with no floor in scripts/confere-salas.py")
    for arquivo in sorted(raiz.rglob("*")):
        if arquivo.suffix not in (".h", ".cpp") or not arquivo.is_file():
            continue
        sala = arquivo.relative_to(raiz).parts[0]
        if sala not in ANDAR:
            continue
        for n, linha in enumerate(arquivo.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(linha)
            if not m:
                continue
            lugar = f"{arquivo.relative_to(raiz.parent)}:{n}"
            if "/" not in m.group(1):
                erros.append(f"{lugar}: include {m.group(1)} as room/File.h")
                continue
            alvo = m.group(1).split("/")[0]
            if alvo == sala:
                continue
            if alvo not in ANDAR:
                erros.append(f"{lugar}: includes {alvo}/, which is no room")
            elif ANDAR[alvo] == ANDAR[sala]:
                erros.append(f"{lugar}: {sala} includes {alvo}/, a room on its own floor")
            elif ANDAR[alvo] > ANDAR[sala]:
                erros.append(f"{lugar}: {sala} includes {alvo}/, a room above it")
    return erros


def main() -> int:
    raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    erros = confere(raiz)
    for e in erros:
        print(e, file=sys.stderr)
    if not erros:
        print(f"rooms: every include of {raiz} runs downward")
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
