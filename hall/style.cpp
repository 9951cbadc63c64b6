/* The site's look: the game's palette (assets/palette), night-blue
 * brick behind slate panels, ice-cyan edges, the warm yellow of typed
 * text for headings and the cycling ice-violet-gold band. */
#include "hall/pages.h"

// The whole stylesheet as one string. It sits in a raw literal whose CSS delimiter lets quotes and
// parentheses through unescaped. Colours are set once as custom properties in :root and used
// through var(). The brick wall is two repeating gradients of mortar over a fade from brick to
// night: a 2px horizontal line every 24px and a vertical one every 48px. The first three rows of a
// board colour their rank. Below 560px wide, the text, logo, stats and padding shrink.
const char STYLE_SHEET[] = R"CSS(
:root{--night:#0c1430;--brick:#182850;--mortar:#0a1026;--slate:#243468;--slate2:#1c2850;
--ice:#50e8ff;--frost:#e0ffff;--gold:#ffe348;--violet:#b868ff;--fire:#ff6040;--text:#d8e4f4;
--dim:#8ca0c8}
*{box-sizing:border-box}
html{background:var(--night)}
body{margin:0;color:var(--text);font:16px/1.45 "DejaVu Sans Mono",Menlo,Consolas,monospace;
background:repeating-linear-gradient(0deg,var(--mortar) 0 2px,transparent 2px 24px),
repeating-linear-gradient(90deg,var(--mortar) 0 2px,transparent 2px 48px),
linear-gradient(180deg,var(--brick),var(--night) 70%);min-height:100vh}
a{color:var(--ice)}
a:hover{color:var(--gold)}
header{display:flex;flex-wrap:wrap;align-items:center;gap:.6em 1.4em;padding:.8em 1.2em;
background:linear-gradient(180deg,#060a1c,#101a3c);border-bottom:4px solid;
border-image:linear-gradient(90deg,var(--ice),var(--violet),var(--gold),var(--ice)) 1}
.logo{font-weight:bold;font-size:1.6em;letter-spacing:.12em;color:var(--frost);text-decoration:none;
text-shadow:2px 2px 0 #080814,0 0 12px rgba(80,232,255,.6)}
.logo small{display:block;font-size:.45em;letter-spacing:.3em;color:var(--gold);text-shadow:1px 1px 0 #080814}
header nav{display:flex;flex-wrap:wrap;gap:.4em}
header nav a,.tabs a,.button,button{display:inline-block;padding:.35em .8em;border:2px solid var(--ice);
background:var(--slate);color:var(--frost);text-decoration:none;font:inherit;font-weight:bold;cursor:pointer;
box-shadow:3px 3px 0 #080814}
header nav a:hover,.tabs a:hover,.tabs a.on,.button:hover,button:hover{background:var(--gold);color:#1a1000;border-color:var(--gold)}
main{max-width:1280px;margin:0 auto;padding:1.2em}
.boards{display:grid;grid-template-columns:repeat(auto-fit,minmax(300px,1fr));gap:1.2em;margin-bottom:1.2em}
.panel{background:rgba(36,52,104,.92);border:3px solid #586ca2;outline:2px solid #080814;
box-shadow:6px 6px 0 rgba(0,0,0,.5);padding:1em;margin-bottom:1.2em;overflow-x:auto}
.panel.wide{max-width:900px;margin-left:auto;margin-right:auto}
h1,h2{color:var(--gold);margin:0 0 .6em;text-shadow:2px 2px 0 #080814;letter-spacing:.05em}
h1{font-size:1.6em}
h2{font-size:1.2em}
h2 a{color:inherit;text-decoration:none}
h1.name{color:var(--frost);overflow-wrap:anywhere}
table.board{width:100%;border-collapse:collapse}
.board th{color:var(--dim);text-align:left;font-weight:normal;border-bottom:2px solid #586ca2;padding:.2em .4em}
.board td{padding:.3em .4em;border-bottom:1px solid rgba(88,108,162,.4)}
.board tbody tr:nth-child(1) .rank{color:var(--gold)}
.board tbody tr:nth-child(2) .rank{color:var(--frost)}
.board tbody tr:nth-child(3) .rank{color:#e09048}
.rank{width:2.5em;font-weight:bold;color:var(--dim)}
.player{overflow-wrap:anywhere}
.player a{color:var(--frost);text-decoration:none}
.player a:hover{color:var(--gold)}
.value{text-align:right;color:var(--ice);font-weight:bold}
.date{text-align:right;color:var(--dim);white-space:nowrap;font-size:.85em}
.tabs{display:flex;flex-wrap:wrap;gap:.5em;margin-bottom:1em}
.pager{display:flex;flex-wrap:wrap;gap:1em;align-items:center;margin:1em 0 0}
.pager span{color:var(--dim);flex:1}
.newest{list-style:none;margin:0;padding:0}
.newest li{padding:.35em 0;border-bottom:1px solid rgba(88,108,162,.4);display:flex;flex-wrap:wrap;gap:.2em 1em}
.newest li a{color:var(--frost);font-weight:bold;overflow-wrap:anywhere}
.newest span{color:var(--ice)}
.newest time{color:var(--dim);margin-left:auto}
.empty{color:var(--dim)}
.stats{display:grid;grid-template-columns:repeat(3,1fr);gap:.8em;margin-bottom:1em}
.stat{background:var(--slate2);border:2px solid #586ca2;padding:.6em;text-align:center}
.stat b{display:block;font-size:1.8em;color:var(--ice);text-shadow:2px 2px 0 #080814}
.stat span{display:block;color:var(--dim);font-size:.85em}
.highlight{display:block;width:100%;height:auto;max-width:640px;margin:0 auto 1em;background:#080814;
border:3px solid var(--ice);outline:2px solid #080814}
.rendering{padding:2em 1em;text-align:center;border:3px dashed #586ca2;color:var(--gold)}
dl{display:grid;grid-template-columns:max-content 1fr;gap:.3em 1em}
dt{color:var(--dim)}
dd{margin:0;overflow-wrap:anywhere}
.id{font-size:.8em}
pre,code{background:#080814;color:var(--gold);padding:.1em .3em}
pre{padding:.7em;overflow-x:auto;border-left:4px solid var(--ice)}
form{display:flex;flex-wrap:wrap;gap:1em;align-items:center;margin-bottom:1.5em}
input[type=file]{color:var(--frost);font:inherit;max-width:100%}
.refusal{background:#401010;border:2px solid var(--fire);padding:.7em;color:#ffd8c8;overflow-wrap:anywhere}
footer{text-align:center;color:var(--dim);font-size:.8em;padding:1em}
@media (max-width:560px){body{font-size:14px}.logo{font-size:1.3em}.stats{gap:.4em}.stat b{font-size:1.3em}
header{padding:.6em}main{padding:.6em}.panel{padding:.7em}}
)CSS";
