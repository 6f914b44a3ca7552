#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the programs from
# there: with nothing beside the executables they must find their data in
# share/tevra and keep the settings per user.
# usage: installed_programs_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
prefix=$tmp/usr
cmake --install "$build" --prefix "$prefix" > /dev/null
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data QT_QPA_PLATFORM=offscreen
mkdir "$HOME"

for file in bin/tevra bin/tevra-cli bin/tevra-radiosim \
    share/tevra/language/english.ini share/tevra/language/chinese.ini \
    share/tevra/language/mysetup.ini share/tevra/Init/KZ-307_3.dat share/tevra/Init/KZ-307_3.fre \
    share/tevra/KZP307NE.chm share/tevra/KZP307NC.chm share/tevra/StartE.jpg share/tevra/StartC.jpg \
    share/applications/io.github.tevra.Tevra.desktop share/metainfo/io.github.tevra.Tevra.metainfo.xml \
    share/icons/hicolor/scalable/apps/io.github.tevra.Tevra.svg \
    share/icons/hicolor/256x256/apps/io.github.tevra.Tevra.png \
    share/man/man1/tevra.1.gz share/man/man1/tevra-cli.1.gz share/man/man1/tevra-radiosim.1.gz \
    share/bash-completion/completions/tevra-cli share/doc/tevra/LICENSE; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ ! -e "$prefix/bin/language" ] || { echo "data installed beside the programs"; exit 1; }

for program in tevra tevra-cli tevra-radiosim; do
    [ "$("$prefix/bin/$program" --version)" = "$program $version" ] || {
        echo "$program --version is not $version"; exit 1; }
done

# A read-only installation, as under /usr for a user (root writes anyway).
chmod -R a-w "$prefix"
work=$tmp/work
mkdir "$work"
"$prefix/bin/tevra-cli" new --init --band 3 "$work/a.dat"
[ -f "$work/a.fre" ] || { echo "new --init made no channel file"; exit 1; }
"$prefix/bin/tevra-cli" print "$work/a.dat" "$work/a.pdf"
text=$(pdftotext "$work/a.pdf" -)
for label in "Tevra 2M Programming Report" "Printed" "Model"; do
    grep -qF "$label" <<< "$text" || { echo "the report lacks the label \"$label\""; exit 1; }
done
"$prefix/bin/tevra-cli" ports > /dev/null
# Settings are per user for everyone, root included: nothing is written into
# the installed data, which the package owns.
setup=$XDG_CONFIG_HOME/tevra/language/mysetup.ini
[ -f "$setup" ] && [ -w "$setup" ] || { echo "no writable $setup"; exit 1; }
[ ! -e "$prefix/share/tevra/ports.ini" ] || { echo "ports.ini written into the installed data"; exit 1; }
echo "installed programs work from $prefix"
