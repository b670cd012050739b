# Checks of installed files that the install test and the package gates
# (tools/package-gates) make alike; sourced by bash after the caller has
# defined fallar and $trabajo (e2e/comun.sh does, for the install test).

# metainfo_valida FILE: appstreamcli validates the metainfo with no error or
# warning (its info and pedantic remarks aside) but one: the project has no
# home page, and AppStream 1.0 (Debian 13's) warns that the metainfo names
# none (url-homepage-missing); the package's lintian override says the same.
metainfo_valida() {
  local estado=0
  appstreamcli validate --no-net "$1" >"$trabajo/appstream" 2>&1 || estado=$?
  ! grep '^[EW]:' "$trabajo/appstream" | grep -qv '^W: [^ ]*:~: url-homepage-missing$' ||
    fallar "appstreamcli validate warns:" "$trabajo/appstream"
  [ "$estado" -eq 0 ] || grep -q '^W: [^ ]*:~: url-homepage-missing$' "$trabajo/appstream" ||
    fallar "appstreamcli validate:" "$trabajo/appstream"
}

# manual_fechado PAGE: the manual page's source is dated in its .TH line.
manual_fechado() {
  grep -Eq '^\.TH CALCULADORA 1 "?[0-9]{4}-[0-9]{2}-[0-9]{2}' "$1" ||
    fallar "the manual page has no date:" <(head -n 1 "$1")
}
