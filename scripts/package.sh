#!/usr/bin/env bash
# Builds a release and makes a Debian package of it: OUTDIR/quirn_VERSION_ARCH.deb (default
# OUTDIR: dist). Every file goes below /usr; the dependencies are computed from the binaries;
# lintian checks the result.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --packaging
outdir=$(realpath -m "${1:-dist}")
build=build-release

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUIRN_BUILD_TESTS=OFF -DQUIRN_BUILD_BENCH=OFF -DQUIRN_SANITIZE=OFF "${launcher[@]}"
cmake --build "$build"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
homepage=$(sed -n 's/^QUIRN_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
DESTDIR="$root" cmake --install "$build" --strip >/dev/null

doc="$root/usr/share/doc/quirn"
mkdir -p "$doc"
sed "s#@HOMEPAGE@#$homepage#" packaging/copyright > "$doc/copyright"
sed "s/@VERSION@/$version/; s/@DATE@/$(date -R -d @"$(git log -1 --format=%ct)")/" packaging/changelog |
  gzip -9n > "$doc/changelog.gz"

# dpkg-shlibdeps reads the package names from a source tree's control file.
mkdir -p "$work/src/debian"
printf 'Source: quirn\n\nPackage: quirn\nArchitecture: any\n' > "$work/src/debian/control"
shlibs=$(cd "$work/src" && dpkg-shlibdeps -O -e"$root/usr/bin/quirn" -e"$root/usr/bin/quirn-cli" |
  sed -n 's/^shlibs:Depends=//p')

mkdir -p "$root/DEBIAN"
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@DEPENDS@/$shlibs/" \
  -e "s#@HOMEPAGE@#$homepage#" -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$root" | cut -f1)/" packaging/control > "$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)
find "$root" -type d -exec chmod 0755 {} +
find "$root/usr" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/"*

mkdir -p "$outdir"
deb="$outdir/quirn_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
lintian --fail-on error "$deb" || { echo "lintian found errors in $deb" >&2; exit 1; }
echo "$deb"
