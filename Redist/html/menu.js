// The menu of the result site. items.js calls AddItem once per page, parents
// before their children; ShowMenu then builds the tree. Captions are placed
// as text, never as markup.
var MenuItems = [];

function AddItem(id, caption, url, hasChildren, open, parent) {
  MenuItems.push({ id: id, caption: caption, url: url, hasChildren: hasChildren,
                   open: open, parent: parent, children: [] });
}

function FindMenuItem(id) {
  for (var i = 0; i < MenuItems.length; i++)
    if (MenuItems[i].id === id)
      return MenuItems[i];
  return null;
}

function BuildMenuList(items) {
  var list = document.createElement('ul');
  for (var i = 0; i < items.length; i++) {
    var item = items[i];
    var entry = document.createElement('li');
    var link = document.createElement('a');
    link.href = item.url;
    link.target = 'content';
    link.appendChild(document.createTextNode(item.caption));
    entry.appendChild(link);
    if (item.children.length > 0) {
      var sub = BuildMenuList(item.children);
      sub.style.display = item.open ? 'block' : 'none';
      var toggle = document.createElement('span');
      toggle.className = 'toggle';
      toggle.appendChild(document.createTextNode(item.open ? '- ' : '+ '));
      toggle.onclick = (function (s, t) {
        return function () {
          var shown = s.style.display !== 'none';
          s.style.display = shown ? 'none' : 'block';
          t.firstChild.nodeValue = shown ? '+ ' : '- ';
        };
      })(sub, toggle);
      entry.insertBefore(toggle, link);
      entry.appendChild(sub);
    }
    list.appendChild(entry);
  }
  return list;
}

function ShowMenu(elementId) {
  var roots = [];
  for (var i = 0; i < MenuItems.length; i++) {
    var item = MenuItems[i];
    var parent = item.parent ? FindMenuItem(item.parent) : null;
    if (parent)
      parent.children.push(item);
    else
      roots.push(item);
  }
  document.getElementById(elementId).appendChild(BuildMenuList(roots));
}
