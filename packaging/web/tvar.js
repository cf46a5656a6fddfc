// Which face the site's address opens: the phone's page on a narrow screen or where the only
// pointer is a finger, the program's window elsewhere. A face asked for by the address
// (?tvar=telefon or ?tvar=okno, as each face's link to the other asks) is remembered on the
// device. Loaded first by the window's page, before anything of the program is fetched, and by
// the phone's page, which remembers so that it was asked for.
(() => {
    const asked = new URLSearchParams(location.search).get('tvar');
    let chosen = asked;
    try {
        if (asked)
            localStorage.setItem('natoceni-tvar', asked);
        else
            chosen = localStorage.getItem('natoceni-tvar');
    } catch {
        // Without storage the choice lasts for this visit only.
    }
    const matches = query => matchMedia(query).matches;
    const touchOnly = matches('(any-pointer: coarse)') && !matches('(any-pointer: fine)');
    const phone = chosen ? chosen === 'telefon' : matches('(max-width: 600px)') || touchOnly;
    if (phone && !location.pathname.endsWith('/telefon.html'))
        location.replace('telefon.html');
})();
