// Highlights the menu entry of the current page.
function highlightMenu() {
  var links = document.getElementsByTagName("a");
  for (var i = 0; i < links.length; i++) {
    if (links[i].href == location.href) {
      links[i].className = "current";
    }
  }
}
window.onload = highlightMenu;
